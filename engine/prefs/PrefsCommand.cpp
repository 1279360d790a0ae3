/*
 * Runs one prefs command against the store: the first word picks the handler, results go to out,
 * complaints go to err, and the return value is the exit code. A set passes through the most
 * steps: flags are read first, then the schema's rule for the key is looked up, the text is turned
 * into a typed value, and that value is held against the rule before the store is touched. Refused
 * arguments therefore change nothing in the store.
 */
#include "engine/prefs/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <variant>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr std::string_view Usage = "usage: spearfight [--data-dir DIR] prefs dump|get KEY|set [--force] "
                                   "[--int|--float|--string] KEY VALUE|reset";
constexpr int Success = 0;
constexpr int Failure = 1;
constexpr int BadArguments = 2;

int RejectArguments(std::ostream& err, std::string_view problem) {
    err << "prefs: " << problem << '\n' << Usage << '\n';
    return BadArguments;
}

// The whole text must be the number; no locale, no leading '+' or blanks.
template <typename Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "12x" yields 12 with stop short of
    // end and is refused. A number too large for the type, such as 3000000000 for an int, is
    // reported through ec.
    if (ec != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

using TypedValue = PrefsStore::TypedValue;

// Without a type, plain words stay text: "inf" and "nan" are only floats when asked for.
TypedValue InferValue(const std::string& text) {
    // Int goes first because a whole number would also parse as a float. "5" becomes an int and
    // "5.0" a float, while "3000000000" is too large for an int and falls through to float.
    if (std::optional<int> number = ParseNumber<int>(text)) {
        return *number;
    }
    if (std::optional<float> number = ParseNumber<float>(text); number && std::isfinite(*number)) {
        return *number;
    }
    return text;
}

// Reads text strictly as the given type. Float takes "5" as well as "inf" and "nan", which
// InferValue leaves as text; String accepts any text.
std::optional<TypedValue> ParseAs(PrefType type, const std::string& text) {
    switch (type) {
    case PrefType::Int:
        if (std::optional<int> number = ParseNumber<int>(text)) {
            return *number;
        }
        return std::nullopt;
    case PrefType::Float:
        if (std::optional<float> number = ParseNumber<float>(text)) {
            return *number;
        }
        return std::nullopt;
    case PrefType::String:
        return text;
    }
    return std::nullopt;
}

std::optional<PrefType> TypeFlag(std::string_view flag) {
    for (PrefType type : {PrefType::Int, PrefType::Float, PrefType::String}) {
        if (flag == std::string("--") + PrefTypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

// Dump lines are split on tabs and newlines, so those (and the escape character itself) are escaped.
std::string DumpField(std::string_view text) {
    std::string field;
    field.reserve(text.size());
    for (char c : text) {
        switch (c) {
        // Doubling the backslash keeps a value holding a backslash followed by the letter t apart
        // from one holding a real tab.
        case '\\':
            field += "\\\\";
            break;
        case '\t':
            field += "\\t";
            break;
        case '\n':
            field += "\\n";
            break;
        case '\r':
            field += "\\r";
            break;
        default:
            field += c;
        }
    }
    return field;
}

// Lists what the store could read; a row it found unreadable is not among the entries and does not
// show up here.
int Dump(const PrefsStore& store, std::ostream& out) {
    for (const PrefEntry& entry : store.Entries()) {
        out << DumpField(entry.Key) << '\t' << PrefTypeName(entry.Type) << '\t' << DumpField(entry.Value)
            << '\n';
    }
    return Success;
}

int Get(const PrefsStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
    std::optional<PrefEntry> entry = store.FindEntry(key);
    if (!entry) {
        err << "prefs: no setting named \"" << key << "\"\n";
        return Failure;
    }
    // The value goes out raw, without the escaping dump uses, so a text with newlines spans
    // several lines.
    out << entry->Value << '\n';
    return Success;
}

// A known key takes only its own type and range; the game would repair anything else at its next start.
std::optional<std::string> RuleBreach(const PrefRule& rule, const std::string& text,
                                      const TypedValue& value) {
    // The cast needs TypedValue's alternatives in the same order as PrefType's enumerators, as
    // PrefRule::Type does.
    const auto type = static_cast<PrefType>(value.index());
    if (type != rule.Type()) {
        return fmt::format("\"{}\" is a setting of type {}; \"{}\" was taken as {}", rule.Key,
                           PrefTypeName(rule.Type()), text, PrefTypeName(type));
    }
    // get_if gives null for a float or a string, so only ints are held to a range. Both ends are
    // allowed.
    const int* number = std::get_if<int>(&value);
    if (number != nullptr && (*number < rule.Min || *number > rule.Max)) {
        return fmt::format("\"{}\" must lie within {} ... {}; {} does not", rule.Key, rule.Min, rule.Max,
                           *number);
    }
    return std::nullopt;
}

struct SetOptions {
    bool Force = false;
    std::optional<PrefType> Type;
    // Starts at 1 because args[0] is the word "set".
    std::size_t Next = 1; // index of KEY
};

// Flags come first; a word after them that starts with "--" is a key only in the KEY place.
std::optional<SetOptions> ReadSetOptions(const std::vector<std::string>& args, std::string& problem) {
    SetOptions options;
    // Each kind of flag is taken once, in either order. For set --int --force Level 5 the loop
    // stops with Next at 3, on Level; a second type flag ends it as an ordinary word would.
    for (; options.Next < args.size(); ++options.Next) {
        const std::string& word = args[options.Next];
        std::optional<PrefType> type = TypeFlag(word);
        if (word == "--force" && !options.Force) {
            options.Force = true;
        } else if (type && !options.Type) {
            options.Type = type;
        } else {
            break;
        }
    }
    // Two or more words after this one mean it cannot be the KEY. "set --bogus Level 5" has Next 1
    // and size 4, so 3 < 4 and the option is refused; "set --bogus 5" has size 3 and sets a key
    // named "--bogus".
    if (options.Next + 2 < args.size() && args[options.Next].starts_with("--")) {
        problem = "unknown option " + args[options.Next];
        return std::nullopt;
    }
    return options;
}

int Set(PrefsStore& store, const PrefSchema& known, const std::vector<std::string>& args, std::ostream& err) {
    std::string problem;
    std::optional<SetOptions> options = ReadSetOptions(args, problem);
    if (!options) {
        return RejectArguments(err, problem);
    }
    // Exactly KEY and VALUE must remain, which also makes the two index accesses below valid.
    if (args.size() != options->Next + 2) {
        return RejectArguments(err, "set needs a KEY and a VALUE");
    }
    const std::string& key = args[options->Next];
    const std::string& text = args[options->Next + 1];
    const PrefRule* rule = known.Find(key);
    // --force switches off both the rule's type and its range; without a type flag the value is
    // then inferred from the text.
    const bool checked = rule != nullptr && !options->Force;
    // Without a type flag a checked key is read as its own type, so a date stays a text.
    std::optional<PrefType> type = options->Type;
    if (!type && checked) {
        type = rule->Type();
    }
    std::optional<TypedValue> value = type ? ParseAs(*type, text) : InferValue(text);
    // InferValue always gives a value, so an empty one means ParseAs failed and type is set, which
    // makes *type valid in the message.
    if (!value) {
        return RejectArguments(err, "\"" + text + "\" is not a valid " + PrefTypeName(*type) + " value" +
                                        (checked ? " (--force stores it anyway)" : ""));
    }
    if (checked) {
        // A type mismatch can only come from an explicit flag, such as --string on an int key,
        // since an unflagged value was already parsed as the rule's type.
        if (std::optional<std::string> breach = RuleBreach(*rule, text, *value)) {
            return RejectArguments(err, *breach + " (--force stores it anyway)");
        }
    }
    if (!store.Set(key, *value)) {
        err << "prefs: could not save \"" << key << "\"\n";
        return Failure;
    }
    return Success;
}

// Deletes every setting, including keys the schema does not know.
int Reset(PrefsStore& store, std::ostream& err) {
    if (!store.DeleteAll()) {
        err << "prefs: could not delete the settings\n";
        return Failure;
    }
    return Success;
}

} // namespace

int RunPrefsCommand(PrefsStore& store, const PrefSchema& known, const std::vector<std::string>& args,
                    std::ostream& out, std::ostream& err) {
    const std::string command = args.empty() ? std::string() : args[0];
    if (command == "dump" && args.size() == 1) {
        return Dump(store, out);
    }
    if (command == "get" && args.size() == 2) {
        return Get(store, args[1], out, err);
    }
    // Set counts its own arguments, because optional flags make their number vary.
    if (command == "set") {
        return Set(store, known, args, err);
    }
    if (command == "reset" && args.size() == 1) {
        return Reset(store, err);
    }
    // A known command gets here only when its argument count did not match above.
    if (command == "dump" || command == "get" || command == "reset") {
        return RejectArguments(err, "wrong number of arguments for " + command);
    }
    return RejectArguments(err, command.empty() ? "missing command" : "unknown command " + command);
}

} // namespace engine
