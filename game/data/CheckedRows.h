#pragma once

#include <cstddef>
#include <string_view>

#include "engine/assets/TableRow.h"

// Checks a table row by row while it is read: ids count up from 1 in row order (catalogues), weights are
// not negative and add up within 32 bits, and the table has at least the rows the game's lists are built
// on. A fault fails the row (or, for the count, the table) so that a required read stops with its line.
class CheckedRows {
public:
    CheckedRows(std::string_view table, std::size_t rows = 0) : _table(table), _rows(rows) {}

    // The row's id (field 1), failing the row when it is not the row's position.
    int Id(const engine::TableRow& row);
    // The weight at index, failing the row when it is negative or takes the sum past the int range.
    int Weight(const engine::TableRow& row, std::size_t index);
    // A FatalError when fewer than the rows needed were read.
    void CheckCount(std::size_t count) const;
    long long TotalWeight() const { return _totalWeight; }

private:
    std::string_view _table;
    std::size_t _rows;
    std::size_t _seen = 0;
    long long _totalWeight = 0;
};
