#pragma once

#include <cstddef>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/EnumNames.h"

namespace engine {

// One record of a configuration table: the trimmed fields of a line, read by 0-based index.
// Reading never throws: a missing field or one that is not the number asked for records the row's
// first error and gives 0 (or an empty value), and the table reader then skips the row with a warning.
class TableRow {
public:
    // `line` is the cleaned line (carriage returns removed, trimmed); lineNumber is 1-based in the file.
    TableRow(std::size_t lineNumber, std::string line);
    TableRow(const TableRow&) = delete;
    TableRow& operator=(const TableRow&) = delete;

    std::size_t FieldCount() const { return _fields.size(); }
    std::size_t LineNumber() const { return _lineNumber; }

    std::string String(std::size_t index) const;
    int Int(std::size_t index) const;
    float Float(std::size_t index) const;
    // A yes-or-no field, written 1 or 0.
    bool Flag(std::size_t index) const;
    // The field split at "|", each entry trimmed; an empty field is an empty list.
    std::vector<int> IntList(std::size_t index) const;
    std::vector<float> FloatList(std::size_t index) const;
    // The field as one of the names EnumNames<E> gives; any other text records the error and gives the
    // first enumerator.
    template <typename E> E Name(std::size_t index) const {
        const std::string text = String(index);
        std::string names;
        for (const auto& [name, enumerator] : EnumNames<E>::Values) {
            if (name == text) {
                return enumerator;
            }
            names += names.empty() ? "" : ", ";
            names += name;
        }
        FailNotOneOf(index, text, names);
        return EnumNames<E>::Values[0].second;
    }

    // Lets a row parser reject the row for a reason of its own; the first reason recorded is kept.
    void Fail(std::string reason) const;
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

private:
    // Records the formatted reason unless an earlier one is kept: a row read field by field often fails
    // many times over, and only the first reason is ever shown.
    template <typename... Args> void FailWith(fmt::format_string<Args...> pattern, Args&&... args) const {
        if (!Failed()) {
            _error = fmt::format(pattern, std::forward<Args>(args)...);
        }
    }
    // The field, or nullptr (with the error recorded) when the row has no such field.
    const std::string_view* FieldAt(std::size_t index) const;
    void FailNotOneOf(std::size_t index, std::string_view text, std::string_view names) const;
    template <typename T, typename Parse>
    std::vector<T> ListAt(std::size_t index, Parse parse, std::string_view kind) const;

    std::size_t _lineNumber;
    std::string _line;
    std::vector<std::string_view> _fields; // views into _line
    mutable std::string _error;
};

} // namespace engine
