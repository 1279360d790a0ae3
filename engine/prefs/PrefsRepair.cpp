/*
 * Walks the schema's rules and mends each stored setting that breaks its own. A value of the right
 * type stays, apart from an int outside its range; a value of another type, or a row the store
 * could not read, is converted when that is exact and otherwise backed up and replaced by the
 * default. Fixes are written through the store, so later reads see them. Keys with no stored row
 * are skipped and get no default written.
 */
#include "engine/prefs/PrefsRepair.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {

namespace {

// Text for the log messages; the quotes make an empty or blank string visible.
std::string ValueText(const PrefsStore::TypedValue& value) {
    return std::visit(
        [](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return "\"" + typed + "\"";
            } else if constexpr (std::is_same_v<T, float>) {
                return NumberText::FormatFloat(typed);
            } else {
                return std::to_string(typed);
            }
        },
        value);
}

std::optional<int> ExactInt(const std::string& text) {
    if (std::optional<int> whole = NumberText::ParseInt(text)) {
        return whole;
    }
    const std::optional<double> number = NumberText::ParseDouble(text);
    // "37.0" equals its truncation and gives 37; "37.5" does not and is refused, as is NaN, which
    // is unequal to itself. The range test must come before the cast, which is undefined for a
    // double that does not fit an int.
    if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// Exact as a float: the text is the float's own shortest form, or the number it names is a float.
std::optional<float> ExactFloat(const std::string& text) {
    const std::optional<double> number = NumberText::ParseDouble(text);
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    const auto single = static_cast<float>(*number);
    // "0.5" is a float exactly. "0.1" is not, but it is the shortest form of the nearest float and
    // passes by the second test. "16777217" fails both, since it rounds to 16777216.
    if (static_cast<double>(single) != *number && NumberText::FormatFloat(single) != NumberText::Trim(text)) {
        return std::nullopt;
    }
    return single;
}

} // namespace

void PrefsRepair::Apply(PrefsStore& store, const PrefSchema& schema) {
    for (const PrefRule& rule : schema.Rules()) {
        if (std::optional<PrefEntry> entry = store.FindEntry(rule.Key)) {
            RepairKey(store, rule, *entry);
        } else if (std::optional<PrefEntry> unreadable = store.FindUnreadable(rule.Key)) {
            RepairKey(store, rule, *unreadable);
        }
    }
}

std::optional<PrefsStore::TypedValue> PrefsRepair::Convert(const PrefRule& rule, const std::string& text) {
    switch (rule.Type()) {
    case PrefType::Int:
        if (std::optional<int> number = ExactInt(text)) {
            return *number;
        }
        return std::nullopt;
    case PrefType::Float:
        if (std::optional<float> number = ExactFloat(text)) {
            return *number;
        }
        return std::nullopt;
    case PrefType::String:
        return text;
    }
    return std::nullopt;
}

// found is Apply's own copy of the entry, so it keeps the old text while the writes below change
// the store.
void PrefsRepair::RepairKey(PrefsStore& store, const PrefRule& rule, const PrefEntry& found) {
    const bool readable = store.HasKey(rule.Key);
    if (readable && found.Type == rule.Type()) {
        if (rule.Type() == PrefType::Int) {
            ClampToRange(store, rule, store.GetInt(rule.Key));
        }
        return;
    }
    // An unreadable row of a string key is a number, a NULL or a blob; only a number has a text to keep.
    const bool hasText = readable || (found.Value != "NULL" && !found.Value.starts_with("x'"));
    // A NULL or a blob skips conversion even for a string key; otherwise its description, such as
    // "NULL", would be saved as if it were the player's text.
    std::optional<PrefsStore::TypedValue> converted =
        hasText ? Convert(rule, found.Value) : std::optional<PrefsStore::TypedValue>();
    if (converted) {
        Log::Warning("prefs: {} held {} (stored as {}); read as the {} {} and saved with that type", rule.Key,
                     found.Value, PrefTypeName(found.Type), PrefTypeName(rule.Type()), ValueText(*converted));
        store.Set(rule.Key, *converted);
        // Converting does not check the range: the text "5000" under a maximum of 100 is first
        // saved as the int 5000, then clamped to 100.
        if (const int* number = std::get_if<int>(&*converted)) {
            ClampToRange(store, rule, *number);
        }
        return;
    }
    const std::string backup = rule.Key + "Backup";
    // The copy is written before the default, so a process that stops between the two writes still
    // has the old row. An earlier backup under the same key is overwritten.
    store.SetString(backup, found.Value);
    Log::Warning("prefs: {} held {} (stored as {}), which is not a valid {}; kept it in {} and used the "
                 "default {}",
                 rule.Key, found.Value, PrefTypeName(found.Type), PrefTypeName(rule.Type()), backup,
                 ValueText(rule.Default));
    store.Set(rule.Key, rule.Default);
}

void PrefsRepair::ClampToRange(PrefsStore& store, const PrefRule& rule, int value) {
    // std::clamp needs Min <= Max. With a range of 1 ... 100, 0 becomes 1 and 250 becomes 100; a
    // value already inside causes no write.
    const int clamped = std::clamp(value, rule.Min, rule.Max);
    if (clamped != value) {
        Log::Warning("prefs: {} was {}, outside {} ... {}; set to {}", rule.Key, value, rule.Min, rule.Max,
                     clamped);
        store.SetInt(rule.Key, clamped);
    }
}

} // namespace engine
