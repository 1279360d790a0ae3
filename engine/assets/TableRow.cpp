/*
 * Splits a line once into trimmed views and converts a field each time it is asked for. The
 * readers go through FieldAt, which checks the index, and record trouble in the row's error
 * instead of throwing. A row parser can therefore read all its fields straight through and leave
 * the check of Failed() to the table reader. Columns count from 0 in calls and from 1 in messages.
 */
#include "engine/assets/TableRow.h"

#include <algorithm>
#include <optional>

#include "engine/core/NumberText.h"

namespace engine {

namespace {

constexpr std::string_view IntKind = "an integer";
constexpr std::string_view FloatKind = "a number";

// Calls visit with each part of text between separators, trimmed and in order, until visit returns false.
template <typename Visit> void ForEachPart(std::string_view text, char separator, Visit visit) {
    // Empty parts are visited too: "a," gives "a" and then "", and an empty text gives one empty
    // part.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // When no separator is left, end is npos and substr stops at the end of the text, so the
        // last part is visited before the loop ends.
        if (!visit(NumberText::Trim(text.substr(start, end - start))) || end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // One part more than there are separators, so the vector does not grow while it is filled.
    parts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    ForEachPart(text, separator, [&parts](std::string_view part) {
        parts.push_back(part);
        return true;
    });
    return parts;
}

} // namespace

TableRow::TableRow(std::size_t lineNumber, std::string line)
    : _lineNumber(lineNumber), _line(std::move(line)) {
    // Split the member, not the parameter: the fields are views, and line has been moved from by
    // now. For the same reason _line must not change afterwards.
    _fields = Split(_line, ',');
}

void TableRow::Fail(std::string reason) const {
    // Failed() tests for a non-empty text, so an empty reason would not mark the row as failed.
    if (_error.empty()) {
        _error = std::move(reason);
    }
}

const std::string_view* TableRow::FieldAt(std::size_t index) const {
    if (index >= _fields.size()) {
        FailWith("field {} missing ({} fields)", index + 1, _fields.size());
        return nullptr;
    }
    // The pointer reaches into _fields and is valid as long as the row.
    return &_fields[index];
}

void TableRow::FailNotOneOf(std::size_t index, std::string_view text, std::string_view names) const {
    FailWith("field {} \"{}\" is not one of {}", index + 1, text, names);
}

std::string TableRow::String(std::size_t index) const {
    const std::string_view* field = FieldAt(index);
    return field ? std::string(*field) : std::string();
}

int TableRow::Int(std::size_t index) const {
    const std::string_view* field = FieldAt(index);
    if (!field) {
        return 0;
    }
    const std::optional<int> value = NumberText::ParseInt(*field);
    if (!value) {
        FailWith("field {} \"{}\" is not {}", index + 1, *field, IntKind);
    }
    // The 0 only lets the parser carry on; the recorded error is what tells it from a real 0.
    return value.value_or(0);
}

float TableRow::Float(std::size_t index) const {
    const std::string_view* field = FieldAt(index);
    if (!field) {
        return 0.0f;
    }
    const std::optional<float> value = NumberText::ParseFloat(*field);
    if (!value) {
        FailWith("field {} \"{}\" is not {}", index + 1, *field, FloatKind);
    }
    return value.value_or(0.0f);
}

bool TableRow::Flag(std::size_t index) const {
    const std::string_view* field = FieldAt(index);
    if (!field) {
        return false;
    }
    // Just these two texts are accepted; another one, such as "true", fails the row and reads as
    // false.
    if (*field != "0" && *field != "1") {
        FailWith("field {} \"{}\" is not 1 or 0", index + 1, *field);
    }
    return *field == "1";
}

template <typename T, typename Parse>
std::vector<T> TableRow::ListAt(std::size_t index, Parse parse, std::string_view kind) const {
    const std::string_view* field = FieldAt(index);
    // A missing field has recorded its error in FieldAt, while an empty one is a valid empty list.
    if (!field || field->empty()) {
        return {};
    }
    std::vector<T> values;
    ForEachPart(*field, '|', [&](std::string_view entry) {
        const std::optional<T> value = parse(entry);
        if (!value) {
            FailWith("field {} \"{}\": entry \"{}\" is not {}", index + 1, *field, entry, kind);
            // No partial list is returned: for "1|x|3" read as integers, the 1 is dropped again
            // and the 3 is never parsed.
            values.clear();
            return false;
        }
        values.push_back(*value);
        return true;
    });
    return values;
}

std::vector<int> TableRow::IntList(std::size_t index) const {
    // IntKind completes the message "is not an integer" for a bad entry.
    return ListAt<int>(index, NumberText::ParseInt, IntKind);
}

std::vector<float> TableRow::FloatList(std::size_t index) const {
    return ListAt<float>(index, NumberText::ParseFloat, FloatKind);
}

} // namespace engine
