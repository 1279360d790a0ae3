// The saved equipment lists and their marks, as a hand-edited store may hold them, read at start-up and
// brought to the shipped tables: nothing crashes or leaks, the catalogue's questions are answered, and
// the equipped ids point into the catalogue.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

struct Game {
    Game() {
        store.Open(":memory:");
        engine::Prefs::Install(&store);
        world.emplace();
    }
    engine::PrefsStore store;
    std::optional<engine::Engine> world;
};

// A record found for a table id is that id's.
template <typename Find> void FoundRecordsAreTheirIds(int rows, Find find, const char* what) {
    for (int id = 1; id <= rows; ++id) {
        const auto* record = find(id);
        FuzzCheck(record == nullptr || record->Id == id, what);
    }
}

// Reading the equipment promises no id beyond the catalogue (and a first weapon at least); negative helmet
// and shield ids are the store's own range check, outside what this target runs.
void CheckEquipped(int id, int rows, int lowest, const char* what) {
    FuzzCheck(rows == 0 || (id >= lowest && id <= rows), what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    engine::Log::ClearRecent();
    engine::Prefs::DeleteAll();
    FuzzedDataProvider input(data, size);
    for (const char* key : {"WeaponData", "HelmetData", "ShieldData", "NewWeaponTag", "NewHelmetTag"}) {
        engine::Prefs::SetString(key, input.ConsumeRandomLengthString(4096));
    }
    for (const char* key : {"EquipedWeaponId", "EquipedHelmetId", "EquipedShieldId"}) {
        engine::Prefs::SetInt(key, input.ConsumeIntegral<int>());
    }

    DataManager::Instance().Init();

    EquipmentDataManager& catalogue = EquipmentDataManager::Instance();
    FoundRecordsAreTheirIds(
        catalogue.TotalWeaponCount(), [&](int id) { return catalogue.GetWeaponData(id); },
        "a weapon record answers for another id");
    FoundRecordsAreTheirIds(
        catalogue.TotalHelmetCount(), [&](int id) { return catalogue.GetHelmetData(id); },
        "a helmet record answers for another id");
    FoundRecordsAreTheirIds(
        catalogue.TotalShieldCount(), [&](int id) { return catalogue.GetShieldData(id); },
        "a shield record answers for another id");
    (void)catalogue.ShieldNotGotIdList();
    (void)catalogue.IsShowCanLevelUpTag();
    (void)catalogue.IsShowNewTagWeapon();
    const DataManager& progress = DataManager::Instance();
    CheckEquipped(progress.WeaponId(), catalogue.TotalWeaponCount(), 1,
                  "the equipped weapon is not in the table");
    CheckEquipped(progress.HelmetId(), catalogue.TotalHelmetCount(), INT_MIN,
                  "the equipped helmet is not in the table");
    CheckEquipped(progress.ShieldId(), catalogue.TotalShieldCount(), INT_MIN,
                  "the equipped shield is not in the table");
    return 0;
}
