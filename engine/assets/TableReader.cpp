/*
 * Cuts table text into lines, cleans each one and hands the record lines to a visitor as a
 * TableRow. VisitRow gathers the three ways a row can go bad, too few fields, an exception or an
 * error recorded on the row, into the row's own error text. The BadRow choice is then applied in
 * one place.
 */
#include "engine/assets/TableReader.h"

#include <exception>
#include <fmt/format.h>
#include <string>

#include "engine/core/ErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {

namespace {

constexpr std::string_view CommentPrefix = "--";

// The line without carriage returns and without white space at either end, in one allocation.
std::string CleanLine(std::string_view raw) {
    std::string line;
    line.reserve(raw.size());
    for (char c : raw) {
        if (c != '\r') {
            line.push_back(c);
        }
    }
    const std::string_view trimmed = NumberText::Trim(line);
    // The trimmed view points into line, so its offset is the count of leading blanks. The tail is
    // erased first, because erasing the front would shift the positions. For "  a,b " first is 2:
    // the text is cut at 5, then 2 characters go from the front.
    const auto first = static_cast<std::size_t>(trimmed.data() - line.data());
    line.erase(first + trimmed.size());
    line.erase(0, first);
    return line;
}

void VisitRow(std::string_view tableName, const TableRow& row, std::size_t minFields,
              const TableReader::RowVisitor& visit, TableReader::BadRow badRow) {
    if (row.FieldCount() < minFields) {
        row.Fail(fmt::format("{} fields, at least {} needed", row.FieldCount(), minFields));
    } else {
        try {
            // The visitor may also record an error on the row without throwing, which is why
            // Failed() is tested afterwards.
            visit(row);
        } catch (const FatalError&) {
            // A FatalError must end the load whatever badRow says, so it is not turned into a row
            // error.
            throw;
        } catch (const std::exception& error) {
            row.Fail(error.what());
        } catch (...) {
            row.Fail("unknown error while reading the row");
        }
    }
    if (!row.Failed()) {
        return;
    }
    if (badRow == TableReader::BadRow::Fatal) {
        TableReader::Fail(tableName, fmt::format("line {}: {}", row.LineNumber(), row.Error()));
    }
    if (badRow == TableReader::BadRow::LeftToVisitor) {
        return;
    }
    Log::Warning("table {} line {}: {}", tableName, row.LineNumber(), row.Error());
}

} // namespace

void TableReader::NoteEmpty(std::string_view note) {
    if (!note.empty()) {
        Log::Error("{}", note);
    }
}

void TableReader::Fail(std::string_view tableName, std::string_view what) {
    throw FatalError(fmt::format("{} {}", Describe(tableName), what));
}

std::string TableReader::Describe(std::string_view tableName) {
    const std::filesystem::path file = TextResources::Root() / (std::string(tableName) + ".txt");
    return fmt::format("table {} ({})", tableName, file.string());
}

void TableReader::ForEachRow(std::string_view tableName, std::string_view text, std::size_t minFields,
                             const RowVisitor& visit, BadRow badRow) {
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // Text that ends in a newline gives no extra empty line, as start then equals the size.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // A last line without a newline still counts; start then moves past the size and ends
            // the loop.
            end = text.size();
        }
        ++lineNumber;
        std::string line = CleanLine(text.substr(start, end - start));
        if (!line.empty() && !line.starts_with(CommentPrefix)) {
            const TableRow row(lineNumber, std::move(line));
            VisitRow(tableName, row, minFields, visit, badRow);
        }
        start = end + 1;
    }
}

} // namespace engine
