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

std::string WithoutCarriageReturns(std::string_view line) {
    std::string cleaned;
    cleaned.reserve(line.size());
    for (char c : line) {
        if (c != '\r') {
            cleaned.push_back(c);
        }
    }
    return cleaned;
}

void VisitRow(std::string_view tableName, const TableRow& row, std::size_t minFields,
              const TableReader::RowVisitor& visit, TableReader::BadRow badRow) {
    if (row.FieldCount() < minFields) {
        row.Fail(fmt::format("{} fields, at least {} needed", row.FieldCount(), minFields));
    } else {
        try {
            visit(row);
        } catch (const FatalError&) {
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
    Log::Warning("table {} line {}: {}", tableName, row.LineNumber(), row.Error());
}

} // namespace

void TableReader::NoteEmpty(std::string_view note) {
    if (!note.empty()) {
        Log::Error("{}", note);
    }
}

void TableReader::Fail(std::string_view tableName, std::string_view what) {
    const std::filesystem::path file = TextResources::Root() / (std::string(tableName) + ".txt");
    throw FatalError(fmt::format("table {} ({}) {}", tableName, file.string(), what));
}

void TableReader::ForEachRow(std::string_view tableName, std::string_view text, std::size_t minFields,
                             const RowVisitor& visit, BadRow badRow) {
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++lineNumber;
        const std::string cleaned = WithoutCarriageReturns(text.substr(start, end - start));
        const std::string_view line = NumberText::Trim(cleaned);
        if (!line.empty() && !line.starts_with(CommentPrefix)) {
            const TableRow row(lineNumber, std::string(line));
            VisitRow(tableName, row, minFields, visit, badRow);
        }
        start = end + 1;
    }
}

} // namespace engine
