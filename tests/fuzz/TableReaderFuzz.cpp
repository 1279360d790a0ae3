// The table reader on any text: every row it hands over answers every field read without escaping an
// exception, and line numbers only grow.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/TableReader.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    engine::Log::ClearRecent();
    const std::size_t minFields = data[0] % 8;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t lastLine = 0;
    engine::TableReader::ForEachRow("Config/fuzz", text, minFields, [&](const engine::TableRow& row) {
        FuzzCheck(row.FieldCount() >= minFields, "a row shorter than asked for was handed over");
        FuzzCheck(row.LineNumber() > lastLine, "rows came out of line order");
        lastLine = row.LineNumber();
        for (std::size_t i = 0; i <= row.FieldCount(); ++i) {
            (void)row.String(i);
            (void)row.Int(i);
            (void)row.Float(i);
            (void)row.Flag(i);
            (void)row.IntList(i);
            (void)row.FloatList(i);
        }
    });
    return 0;
}
