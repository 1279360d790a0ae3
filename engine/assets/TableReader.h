#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/TableRow.h"
#include "engine/assets/TextResources.h"

namespace engine {

// Reads configuration tables: one record per line, fields separated by ",", a sub-list inside a field
// by "|". Carriage returns are removed and lines trimmed; blank lines and lines beginning "--" (after
// trimming) are skipped. A row with fewer than minFields fields, a field that is not the number asked
// for, or a row parser that fails or throws skips that row with a warning naming the table and the
// 1-based line; nothing escapes the reader.
//
//   auto weapons = TableReader::Read("Config/weapon", 7, [](const TableRow& row) {
//       return WeaponConfigData{row.Int(0), row.String(1), row.Int(2), ...};
//   });
class TableReader {
public:
    using RowVisitor = std::function<void(const TableRow&)>;
    // What a bad row does: skipped with a warning, a FatalError naming the file and the line, or skipped
    // quietly for a visitor that reports bad rows itself.
    enum class BadRow { Skip, Fatal, LeftToVisitor };

    // The rows made by parseRow from the given text, in file order.
    template <typename ParseRow>
    static auto Read(std::string_view tableName, std::string_view text, std::size_t minFields,
                     ParseRow&& parseRow) {
        using Record = std::invoke_result_t<ParseRow&, const TableRow&>;
        std::vector<Record> records;
        ForEachRow(tableName, text, minFields, [&](const TableRow& row) {
            Record record = parseRow(row);
            if (!row.Failed()) {
                records.push_back(std::move(record));
            }
        });
        return records;
    }

    // The same for the text resource of that name; a missing resource (logged) gives no rows.
    template <typename ParseRow>
    static auto Read(std::string_view tableName, std::size_t minFields, ParseRow&& parseRow) {
        const std::optional<std::string> text = TextResources::Load(tableName);
        return Read(tableName, text ? std::string_view(*text) : std::string_view(), minFields,
                    std::forward<ParseRow>(parseRow));
    }

    // A table the game cannot run without: a missing resource, a table without rows or any bad row is a
    // FatalError naming the table, its file and (for a row) the line. emptyNote, when given, is logged as
    // an error first for a missing or empty table (the game's own words for it).
    template <typename ParseRow>
    static auto ReadRequired(std::string_view tableName, std::size_t minFields, ParseRow&& parseRow,
                             std::string_view emptyNote = {}) {
        using Record = std::invoke_result_t<ParseRow&, const TableRow&>;
        const std::optional<std::string> text = TextResources::Load(tableName);
        if (!text) {
            NoteEmpty(emptyNote);
            Fail(tableName, "is missing");
        }
        std::vector<Record> records;
        ForEachRow(
            tableName, *text, minFields, [&](const TableRow& row) { records.push_back(parseRow(row)); },
            BadRow::Fatal);
        if (records.empty()) {
            NoteEmpty(emptyNote);
            Fail(tableName, "has no rows");
        }
        return records;
    }

    // Calls visit for every record line that has at least minFields fields. Rows that are short, that
    // visit marks failed (TableRow::Fail or a bad field) or for which visit throws are logged and skipped,
    // or end the load as badRow says.
    static void ForEachRow(std::string_view tableName, std::string_view text, std::size_t minFields,
                           const RowVisitor& visit, BadRow badRow = BadRow::Skip);

    // Throws the FatalError "table <name> (<file>) <what>", where what is the fault, e.g. "line 3: ...";
    // whoever ends the start-up logs it.
    [[noreturn]] static void Fail(std::string_view tableName, std::string_view what);
    // "table <name> (<file>)", as every table message begins.
    static std::string Describe(std::string_view tableName);

private:
    static void NoteEmpty(std::string_view note);
};

} // namespace engine
