/*
 * Keeps a running row count and weight sum over one read of a table, so an object serves a single
 * read and Id is called once per row.
 */
#include "game/data/CheckedRows.h"

#include <fmt/format.h>
#include <limits>

#include "engine/assets/TableReader.h"

int CheckedRows::Id(const engine::TableRow& row) {
    const int id = row.Int(0);
    ++_seen;
    // A row that has already failed is not failed again, but it was counted, so the next row is
    // still compared with its true position.
    if (!row.Failed() && id != static_cast<int>(_seen)) {
        row.Fail(fmt::format("id {} in row {}: ids count up from 1 in row order", id, _seen));
    }
    return id;
}

int CheckedRows::Weight(const engine::TableRow& row, std::size_t index) {
    const int weight = row.Int(index);
    if (row.Failed()) {
        return weight;
    }
    if (weight < 0) {
        row.Fail(fmt::format("field {}: the weight {} is negative", index + 1, weight));
    }
    // The sum is 64 bits wide, so it can pass the int limit and still be compared with it.
    _totalWeight += weight;
    if (_totalWeight > std::numeric_limits<int>::max()) {
        row.Fail(
            fmt::format("field {}: the weights add up past {}", index + 1, std::numeric_limits<int>::max()));
    }
    return weight;
}

void CheckedRows::CheckCount(std::size_t count) const {
    if (count < _rows) {
        engine::TableReader::Fail(_table, fmt::format("has {} of the {} rows the game needs", count, _rows));
    }
}
