#include "engine/prefs/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <variant>

namespace engine {

namespace {

constexpr std::string_view Usage =
    "usage: spearfight [--data-dir DIR] prefs dump|get KEY|set [--int|--float|--string] KEY VALUE|reset";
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
    if (ec != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

using TypedValue = std::variant<int, float, std::string>;

// Without a type, plain words stay text: "inf" and "nan" are only floats when asked for.
TypedValue InferValue(const std::string& text) {
    if (std::optional<int> number = ParseNumber<int>(text)) {
        return *number;
    }
    if (std::optional<float> number = ParseNumber<float>(text); number && std::isfinite(*number)) {
        return *number;
    }
    return text;
}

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
    out << entry->Value << '\n';
    return Success;
}

bool StoreValue(PrefsStore& store, const std::string& key, const TypedValue& value) {
    return std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
                return store.SetInt(key, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                return store.SetFloat(key, typed);
            } else {
                return store.SetString(key, typed);
            }
        },
        value);
}

int Set(PrefsStore& store, const std::vector<std::string>& args, std::ostream& err) {
    std::size_t next = 1;
    std::optional<PrefType> forced;
    if (args.size() > 1 && args[1].starts_with("--")) {
        forced = TypeFlag(args[1]);
        if (!forced) {
            return RejectArguments(err, "unknown option " + args[1]);
        }
        next = 2;
    }
    if (args.size() != next + 2) {
        return RejectArguments(err, "set needs a KEY and a VALUE");
    }
    const std::string& key = args[next];
    const std::string& text = args[next + 1];
    std::optional<TypedValue> value = forced ? ParseAs(*forced, text) : InferValue(text);
    if (!value) {
        return RejectArguments(err, "\"" + text + "\" is not a valid " + PrefTypeName(*forced) + " value");
    }
    if (!StoreValue(store, key, *value)) {
        err << "prefs: could not save \"" << key << "\"\n";
        return Failure;
    }
    return Success;
}

int Reset(PrefsStore& store, std::ostream& err) {
    if (!store.DeleteAll()) {
        err << "prefs: could not delete the settings\n";
        return Failure;
    }
    return Success;
}

} // namespace

int RunPrefsCommand(PrefsStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    const std::string command = args.empty() ? std::string() : args[0];
    if (command == "dump" && args.size() == 1) {
        return Dump(store, out);
    }
    if (command == "get" && args.size() == 2) {
        return Get(store, args[1], out, err);
    }
    if (command == "set") {
        return Set(store, args, err);
    }
    if (command == "reset" && args.size() == 1) {
        return Reset(store, err);
    }
    if (command == "dump" || command == "get" || command == "reset") {
        return RejectArguments(err, "wrong number of arguments for " + command);
    }
    return RejectArguments(err, command.empty() ? "missing command" : "unknown command " + command);
}

} // namespace engine
