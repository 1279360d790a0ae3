/*
 * Loads the equipment tables and keeps beside them what the player owns, saved as JSON lists in
 * the settings store. An item's id is its position counted from 1 in its table, saved list and tag
 * list; only aiming rows are searched by id. A Count of -1 means not owned, 0 or more owned. Init
 * must read the tables first, since their row counts decide how far the saved lists and tags are
 * filled. Changes made here save the whole list at once, while an edit through a returned record
 * needs the matching Save method.
 */
#include "game/data/EquipmentDataManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include "engine/assets/TableReader.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/data/CheckedRows.h"
#include "game/data/DataManager.h"
#include "game/services/DebugSwitch.h"
#include "game/services/StatsManager.h"

using engine::Prefs;
using engine::TableRow;

namespace {

constexpr const char* WeaponKey = "WeaponData";
constexpr const char* HelmetKey = "HelmetData";
constexpr const char* ShieldKey = "ShieldData";
constexpr const char* NewWeaponTagKey = "NewWeaponTag";
constexpr const char* NewHelmetTagKey = "NewHelmetTag";
constexpr int NewTagObtained = 1;

// A field that must be 0 or 1.
bool Flag(const TableRow& row, std::size_t index) {
    const int value = row.Int(index);
    if (value != 0 && value != 1) {
        row.Fail("field " + std::to_string(index + 1) + " must be 0 or 1");
    }
    return value == 1;
}

// Id, MinForce, ForceMinPixel, ForceMaxPixel, ArmTag (0 to 2), UsesOtherModel, KeptInHand, HeadshotCharge
// (0 none, 1 a straight throw, 2 the special throw).
WeaponAimConfigData ReadWeaponAim(const TableRow& row, std::vector<int>& seen) {
    WeaponAimConfigData aim;
    aim.Id = row.Int(0);
    aim.MinForce = row.Int(1);
    aim.ForceMinPixel = row.Float(2);
    aim.ForceMaxPixel = row.Float(3);
    aim.ArmTag = row.Int(4);
    aim.UsesOtherModel = Flag(row, 5);
    aim.KeptInHand = Flag(row, 6);
    const int charge = row.Int(7);
    // The enum is built on int, so it can hold a bad value until the check below fails the row.
    aim.Charge = static_cast<WeaponAimConfigData::HeadshotCharge>(charge);
    if (std::find(seen.begin(), seen.end(), aim.Id) != seen.end()) {
        row.Fail("weapon " + std::to_string(aim.Id) + " has a row already");
    }
    // Written as negated comparisons so that a NaN, which compares false with everything, fails
    // too. A dead zone of 0 passes.
    if (!(aim.MinForce > 0) || !(aim.ForceMinPixel >= 0) || !(aim.ForceMaxPixel > 0)) {
        row.Fail("the force and the drag distances must be positive");
    }
    if (aim.ArmTag < 0 || aim.ArmTag > 2) {
        row.Fail("the arm tag must be 0, 1 or 2");
    }
    if (charge < 0 || charge > 2) {
        row.Fail("the headshot charge must be 0, 1 or 2");
    }
    // Only a good row claims its id, so a later row for the same weapon can stand in for a failed
    // one.
    if (!row.Failed()) {
        seen.push_back(aim.Id);
    }
    return aim;
}

bool IsGiftHelmet(int id) {
    // These ids are positions in the helmet table, so moving those rows means changing them here.
    // Such helmets get their new mark on being obtained, not from a kill counter.
    return id == 4 || id == 10 || id == 11;
}

template <typename Record> void SaveList(const char* key, const std::vector<Record>& records) {
    // The saved text is an object whose DataList array holds the entries in id order, since
    // LoadList takes an entry's id from its position.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Record& record : records) {
        list.push_back(record.ToJson());
    }
    nlohmann::ordered_json root;
    root["DataList"] = std::move(list);
    Prefs::SetString(key, root.dump());
}

// The saved list under key, or nothing when absent. Damaged text is kept under key + "Backup" and logged,
// and the list is rebuilt as on a first start.
template <typename Record> std::optional<std::vector<Record>> LoadList(const char* key) {
    std::string text = Prefs::GetString(key, "");
    if (text.empty()) {
        return std::nullopt;
    }
    // With exceptions off, text that is not JSON gives a discarded value, which the test below
    // treats like a wrong shape.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    auto list = root.is_object() ? root.find("DataList") : root.end();
    if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
        std::string backup = std::string(key) + "Backup";
        engine::Log::Error("saved {} is damaged; kept under {} and rebuilt", key, backup);
        // The copy must be stored before returning, because InitSaved then saves a fresh list
        // under key. Later damage overwrites an earlier backup.
        Prefs::SetString(backup, text);
        return std::nullopt;
    }
    std::vector<Record> records;
    for (const nlohmann::json& item : *list) {
        int position = static_cast<int>(records.size()) + 1;
        // An entry that is not an object is replaced by a record with that id; skipping it would
        // shift the ids of the entries after it.
        records.push_back(item.is_object() ? Record::FromJson(item, position) : Record{position});
        // Records are found by their place in the list, so an edited "Id" must not make one answer for
        // another item.
        if (records.back().Id != position) {
            engine::Log::Warning("saved {}: entry {} says Id {}; it is item {}", key, position,
                                 records.back().Id, position);
            records.back().Id = position;
        }
    }
    return records;
}

// Adds records for the table rows the saved list lacks. Saved entries beyond the table are kept as they
// are: a table that lost rows must not erase what the player owns.
template <typename Record>
bool Reconcile(std::vector<Record>& records, std::size_t rows, const std::function<Record(int)>& missing) {
    if (records.size() >= rows) {
        return false;
    }
    // With 10 saved entries and 12 table rows, records 11 and 12 are added.
    while (records.size() < rows) {
        records.push_back(missing(static_cast<int>(records.size()) + 1));
    }
    return true;
}

// Loads one kind's saved list.
template <typename Record>
void InitSaved(const char* key, std::vector<Record>& records, std::size_t rows,
               const std::function<Record(int)>& fresh, bool firstAlwaysOwned) {
    std::optional<std::vector<Record>> saved = LoadList<Record>(key);
    if (!saved) {
        // First start or damaged save: each row gets its fresh record, and the list is saved at
        // once so that the next load finds it.
        records.clear();
        for (std::size_t i = 0; i < rows; ++i) {
            records.push_back(fresh(static_cast<int>(i) + 1));
        }
        SaveList(key, records);
        return;
    }
    records = std::move(*saved);
    // A first item saved as not owned is made owned again. The repair is made in memory and
    // reaches the store with the next save of the list.
    if (firstAlwaysOwned && !records.empty() && records.front().Count < 0) {
        records.front().Count = 0;
    }
    if (Reconcile<Record>(records, rows, [&fresh](int id) {
            Record record = fresh(id);
            // Rows the table gained after the save start as not owned, whatever fresh says, so a
            // longer table gives nothing away, even in debug.
            record.Count = -1;
            return record;
        })) {
        SaveList(key, records);
    }
}

std::vector<int> ParseTags(const std::string& text) {
    std::vector<int> tags;
    std::size_t start = 0;
    // The limit is inclusive so that a trailing comma still yields a last, empty item.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string_view item = std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        // An unreadable item becomes 0 rather than being dropped, since the position stands for
        // the id: 1,x,1 gives 1, 0, 1.
        tags.push_back(engine::NumberText::ParseInt(item).value_or(0));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return tags;
}

void SaveTags(const char* key, const std::vector<int>& tags) {
    std::string text;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(tags[i]);
    }
    Prefs::SetString(key, text);
}

void LoadTags(const char* key, std::vector<int>& tags, std::size_t rows) {
    std::string text = Prefs::GetString(key, "");
    if (text.empty()) {
        tags.assign(rows, 0);
        SaveTags(key, tags);
        return;
    }
    tags = ParseTags(text);
    // A table that grew adds unmarked tags; a longer saved list is left whole, as tags beyond the
    // table are ignored when read.
    if (tags.size() < rows) {
        tags.resize(rows, 0);
        SaveTags(key, tags);
    }
}

// The saved entries the table knows (those beyond it are kept but never used).
template <typename Record>
std::span<const Record> KnownEntries(const std::vector<Record>& list, int tableRows) {
    return std::span<const Record>(list).first(std::min(list.size(), static_cast<std::size_t>(tableRows)));
}

template <typename Config> const Config* ById(const std::vector<Config>& list, int id) {
    // The range is tested before the cast, because a negative id would turn into a huge index. Id
    // 1 is element 0.
    return id >= 1 && id <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(id - 1)] : nullptr;
}

// Only ids the table knows: saved entries beyond it are kept untouched.
template <typename Record> Record* SavedById(std::vector<Record>& list, int id, int tableRows) {
    return id >= 1 && id <= std::min(tableRows, static_cast<int>(list.size()))
               ? &list[static_cast<std::size_t>(id - 1)]
               : nullptr;
}

} // namespace

void EquipmentDataManager::Init() {
    LoadTables();
    InitWeaponData();
    InitShieldData();
    InitHelmetData();
    LoadNewTags();
    LoadWeaponFirstUse();
}

void EquipmentDataManager::LoadTables() {
    CheckedRows weaponRows(WeaponTable, WeaponRows);
    _weaponConfigDataList = engine::TableReader::ReadRequired(
        WeaponTable, 7,
        [&weaponRows](const TableRow& row) {
            // Braced initialisers run from left to right, so the id is checked before the weight.
            // The effect chances start as zeros and are filled in below.
            WeaponConfigData data{
                weaponRows.Id(row), row.String(1), row.Int(2), weaponRows.Weight(row, 3), {},
                row.Int(5),         row.String(6)};
            std::vector<int> chances = row.IntList(4);
            if (chances.size() != WeaponConfigData::EffectLevels) {
                row.Fail("five effect chances are needed");
            }
            // The shorter length is used, so a list of the wrong size cannot be read or written
            // past its end.
            std::copy_n(chances.begin(), std::min(chances.size(), data.EffectPro.size()),
                        data.EffectPro.begin());
            return data;
        },
        "武器数据为空");
    weaponRows.CheckCount(_weaponConfigDataList.size());
    std::vector<int> aimed;
    // Unlike the other three tables, this one is not a required read: a weapon may be left without
    // a row, which CheckWeaponAims logs.
    _weaponAimConfigDataList =
        engine::TableReader::Read(EquipmentDataManager::WeaponAimTable, 8,
                                  [&aimed](const TableRow& row) { return ReadWeaponAim(row, aimed); });
    CheckedRows helmetRows(HelmetTable, HelmetRows);
    _helmetConfigDataList = engine::TableReader::ReadRequired(
        HelmetTable, 6,
        [&helmetRows](const TableRow& row) {
            return HelmetConfigData{helmetRows.Id(row), row.String(1), row.Int(2),
                                    row.Int(3),         row.Int(4),    row.Int(5)};
        },
        "头盔数据为空");
    helmetRows.CheckCount(_helmetConfigDataList.size());
    CheckedRows shieldRows(ShieldTable, ShieldRows);
    _shieldConfigDataList = engine::TableReader::ReadRequired(
        ShieldTable, 6,
        [&shieldRows](const TableRow& row) {
            return ShieldConfigData{shieldRows.Id(row),        row.String(1), row.Int(2),
                                    shieldRows.Weight(row, 3), row.Int(4),    row.String(5)};
        },
        "盾牌数据为空");
    shieldRows.CheckCount(_shieldConfigDataList.size());
    CheckWeaponAims();
    // The cast loses nothing: Weight fails the row that takes the sum past the int range.
    _totalWeaponWeight = static_cast<int>(weaponRows.TotalWeight());
}

void EquipmentDataManager::CheckWeaponAims() const {
    for (const WeaponConfigData& weapon : _weaponConfigDataList) {
        if (GetWeaponAimConfigData(weapon.Id) == nullptr) {
            engine::Log::Error("table {}: no row for weapon {}; it aims as a plain spear", WeaponAimTable,
                               weapon.Id);
        }
    }
}

void EquipmentDataManager::InitWeaponData() {
    InitSaved<WeaponData>(
        WeaponKey, WeaponSaveData.DataList, _weaponConfigDataList.size(),
        [](int id) {
            // The condition groups as (id == 1 || debug) ? 0 : -1, so the first weapon is owned
            // from the start and the others only in debug.
            return WeaponData{id, 1, id == 1 || DebugSwitch::IsDebug ? 0 : -1};
        },
        false);
}

void EquipmentDataManager::InitShieldData() {
    InitSaved<ShieldData>(
        ShieldKey, ShieldSaveData.DataList, _shieldConfigDataList.size(),
        [](int id) {
            // Shield 1 is owned from the start; the last argument makes InitSaved restore it when
            // a saved list says otherwise.
            return ShieldData{id, id == 1 || DebugSwitch::IsDebug ? 0 : -1};
        },
        true);
}

void EquipmentDataManager::InitHelmetData() {
    InitSaved<HelmetData>(
        HelmetKey, HelmetSaveData.DataList, _helmetConfigDataList.size(),
        [](int id) {
            return HelmetData{id, id == 1 || DebugSwitch::IsDebug ? 0 : -1};
        },
        true);
}

void EquipmentDataManager::LoadNewTags() {
    LoadTags(NewWeaponTagKey, _newWeaponTagList, _weaponConfigDataList.size());
    LoadTags(NewHelmetTagKey, _newHelmetTagList, _helmetConfigDataList.size());
}

void EquipmentDataManager::LoadWeaponFirstUse() {
    WeaponFirstUseDic.clear();
    for (const WeaponConfigData& weapon : _weaponConfigDataList) {
        WeaponFirstUseDic[weapon.Id] = Prefs::GetInt("WeaponFirstUse" + std::to_string(weapon.Id), 0);
    }
}

const WeaponConfigData* EquipmentDataManager::GetWeaponConfigData(int id) const {
    return ById(_weaponConfigDataList, id);
}
const WeaponAimConfigData* EquipmentDataManager::GetWeaponAimConfigData(int id) const {
    // Searched by id, because aiming rows may come in any order and may lack a weapon.
    auto found = std::find_if(_weaponAimConfigDataList.begin(), _weaponAimConfigDataList.end(),
                              [id](const WeaponAimConfigData& aim) { return aim.Id == id; });
    return found != _weaponAimConfigDataList.end() ? &*found : nullptr;
}
const HelmetConfigData* EquipmentDataManager::GetHelmetConfigData(int id) const {
    return ById(_helmetConfigDataList, id);
}
const ShieldConfigData* EquipmentDataManager::GetShieldConfigData(int id) const {
    return ById(_shieldConfigDataList, id);
}

// Null also for a saved entry beyond the table. The pointer goes into the live list, so a change
// made through it is stored only by a later SaveWeapons.
WeaponData* EquipmentDataManager::GetWeaponData(int id) {
    return SavedById(WeaponSaveData.DataList, id, TotalWeaponCount());
}
HelmetData* EquipmentDataManager::GetHelmetData(int id) {
    return SavedById(HelmetSaveData.DataList, id, TotalHelmetCount());
}
ShieldData* EquipmentDataManager::GetShieldData(int id) {
    return SavedById(ShieldSaveData.DataList, id, TotalShieldCount());
}

void EquipmentDataManager::SaveWeapons() {
    SaveList(WeaponKey, WeaponSaveData.DataList);
}
void EquipmentDataManager::SaveHelmets() {
    SaveList(HelmetKey, HelmetSaveData.DataList);
}
void EquipmentDataManager::SaveShields() {
    SaveList(ShieldKey, ShieldSaveData.DataList);
}

bool EquipmentDataManager::IsWeaponLevelUpGoldEnough(int level) const {
    // The first price is for leaving level 1; a level without a price answers false.
    if (level < 1 || level > static_cast<int>(WeaponLevelUpNeedGold.size())) {
        return false;
    }
    return DataManager::Instance().Gold() >= WeaponLevelUpNeedGold[static_cast<std::size_t>(level - 1)];
}

// One step up, paid in pieces and gold. A weapon at its top level never moves.
bool EquipmentDataManager::WeaponLevelUp(int id) {
    WeaponData* weapon = GetWeaponData(id);
    if (weapon == nullptr || weapon->IsMaxLevel()) {
        return false;
    }
    int need = weapon->LevelUpNeedCount();
    // The cost belongs to the present level, so it is read before the level goes up: a weapon at
    // level 2 pays the second price.
    int cost = WeaponLevelUpNeedGold[static_cast<std::size_t>(weapon->Level - 1)];
    if (weapon->Count < need || DataManager::Instance().Gold() < cost) {
        // Raised for a refused attempt as well as a successful one, and without arguments, so a
        // listener has to look up the outcome itself.
        LevelUpTried.Raise();
        return false;
    }
    // Level and pieces are changed and saved before the gold, so subscribers of GoldChanged
    // already see the upgraded weapon.
    weapon->Level += 1;
    weapon->Count -= need;
    SaveWeapons();
    DataManager::Instance().ChangeGold(-cost);
    LevelUpTried.Raise();
    StatsManager::Instance().LogEventAttrib("af_spent_credits", {{"af_price", std::to_string(cost)},
                                                                 {"af_content_type", "WeaponLevelUp"},
                                                                 {"af_content_id", std::to_string(id)}});
    return true;
}

int EquipmentDataManager::LevelOf(int id, int level) const {
    // A negative level asks for the saved one; any other value is used as given, even 0.
    if (level >= 0) {
        return level;
    }
    const WeaponData* weapon = ById(WeaponSaveData.DataList, id);
    return weapon != nullptr ? weapon->Level : 1;
}

// Attack x (1 + 0.1 x (level - 1)) in single precision, truncated: Attack 90 at level 4 gives 116.
int EquipmentDataManager::GetOneWeaponDamage(int id, int level) const {
    const WeaponConfigData* config = GetWeaponConfigData(id);
    if (config == nullptr) {
        return 0;
    }
    // Saved levels and table attacks may be anything: no step may overflow.
    float factor = 1.0f + 0.1f * (static_cast<float>(LevelOf(id, level)) - 1.0f);
    // In single precision the factor for level 4 lies just under 1.3, so 90 times it falls short
    // of 117; rounding or double precision would change the damage.
    return engine::NumberText::TruncateToInt(static_cast<float>(config->Attack) * factor);
}

int EquipmentDataManager::GetOneWeaponEffectProbability(int id, int level) const {
    const WeaponConfigData* config = GetWeaponConfigData(id);
    if (config == nullptr) {
        return 0;
    }
    // Level 0 takes the first chance, and a saved level of 7 takes the fifth.
    int index = std::clamp(LevelOf(id, level), 1, WeaponConfigData::EffectLevels) - 1;
    return config->EffectPro[static_cast<std::size_t>(index)];
}

engine::Color EquipmentDataManager::GetWeaponColor(int id) const {
    const WeaponConfigData* config = GetWeaponConfigData(id);
    // An unknown weapon gets the colour of rarity 1, and a rarity beyond the colours gets the last
    // one.
    int rare = config != nullptr ? config->Rare : 1;
    int index = std::clamp(rare - 1, 0, static_cast<int>(_weaponColorArray.size()) - 1);
    return _weaponColorArray[static_cast<std::size_t>(index)];
}

// Draws by weight, walking the rows in id order with running ranges; every drawn weapon gets the pieces.
std::vector<int> EquipmentDataManager::GetWeaponOpenBox(int count, int addCount) {
    std::vector<int> drawn;
    if (_totalWeaponWeight <= 0) {
        engine::Log::Error("no weapon can be drawn: the weights add up to 0");
        return drawn;
    }
    for (int i = 0; i < count; ++i) {
        int r = engine::Random::Shared().Range(0, _totalWeaponWeight);
        long long sum = 0; // 64 bits: a running sum of table weights cannot overflow
        for (const WeaponConfigData& weapon : _weaponConfigDataList) {
            int weight = std::max(0, weapon.Weight);
            // With weights 5, 3 and 2 the ranges are 0 to 4, 5 to 7 and 8 to 9, so r = 6 draws the
            // second weapon. A weight of 0 has an empty range and is never drawn.
            if (sum <= r && r < sum + weight) {
                drawn.push_back(weapon.Id);
                break;
            }
            sum += weight;
        }
    }
    // A weapon drawn twice is listed twice and gets the pieces twice. One call for the whole draw
    // means one save.
    WeaponAddCount(drawn, addCount);
    return drawn;
}

void EquipmentDataManager::WeaponAddCount(int id, int count) {
    WeaponAddCount(std::vector<int>{id}, count);
}

// The first piece of a weapon not owned makes it owned (from -1 to 0) and marks it new.
void EquipmentDataManager::WeaponAddCount(const std::vector<int>& ids, int count) {
    bool changed = false;
    for (int id : ids) {
        WeaponData* weapon = GetWeaponData(id);
        if (weapon == nullptr) {
            engine::Log::Warning("weapon {} is not in the catalogue", id);
            continue;
        }
        // Tested before the count changes, because a Count below 0 is what tells a first piece
        // from a further one.
        if (weapon->Count < 0) {
            ChangeWeaponTag(id, NewTagObtained);
        }
        // One piece takes -1 to 0 and five take it to 4, so the first goes into owning the weapon.
        weapon->Count = engine::NumberText::SaturatingAdd(weapon->Count, count);
        changed = true;
    }
    // One save covers the whole list, and a call with only unknown ids writes nothing.
    if (changed) {
        SaveWeapons();
    }
}

void EquipmentDataManager::HelmetAddCount(int id, int count) {
    HelmetData* helmet = GetHelmetData(id);
    if (helmet == nullptr) {
        engine::Log::Warning("helmet {} is not in the catalogue", id);
        return;
    }
    // Only gift helmets are marked here; the others get their mark from the kill counters in
    // IsShowNewTagHelmet.
    if (IsGiftHelmet(id) && helmet->Count < 0) {
        ChangeHelmetTag(id, NewTagObtained);
    }
    helmet->Count = engine::NumberText::SaturatingAdd(helmet->Count, count);
    SaveHelmets();
}

void EquipmentDataManager::ShieldAddCount(int id, int count) {
    ShieldData* shield = GetShieldData(id);
    if (shield == nullptr) {
        engine::Log::Warning("shield {} is not in the catalogue", id);
        return;
    }
    shield->Count = engine::NumberText::SaturatingAdd(shield->Count, count);
    SaveShields();
}

std::vector<int> EquipmentDataManager::ShieldNotGotIdList() const {
    std::vector<int> ids;
    // Leaves out saved entries beyond the table, for which there is no shield row.
    for (const ShieldData& shield : KnownEntries(ShieldSaveData.DataList, TotalShieldCount())) {
        if (!shield.IsOwned()) {
            ids.push_back(shield.Id);
        }
    }
    return ids;
}

bool EquipmentDataManager::IsShowCanLevelUpTag() const {
    return std::ranges::any_of(KnownEntries(WeaponSaveData.DataList, TotalWeaponCount()),
                               [](const WeaponData& weapon) { return weapon.IsCanLevelUp(); });
}

bool EquipmentDataManager::IsShowNewTagWeapon(int id) const {
    // Both limits are needed: the tag list may be longer than the table, and the two are filled at
    // different steps of Init.
    return id >= 1 && id <= std::min(TotalWeaponCount(), static_cast<int>(_newWeaponTagList.size())) &&
           _newWeaponTagList[static_cast<std::size_t>(id - 1)] == NewTagObtained;
}

bool EquipmentDataManager::IsShowNewTagWeapon() const {
    // The two spans view the same elements, so the position found in one can be compared with the
    // end of the other.
    return std::ranges::find(KnownEntries(_newWeaponTagList, TotalWeaponCount()), NewTagObtained) !=
           KnownEntries(_newWeaponTagList, TotalWeaponCount()).end();
}

// Gift helmets show their mark once obtained; the others while their unlock counter has been reached and
// the mark was not seen.
bool EquipmentDataManager::IsShowNewTagHelmet(int id) const {
    if (id < 1 || id > std::min(TotalHelmetCount(), static_cast<int>(_newHelmetTagList.size()))) {
        return false;
    }
    int tag = _newHelmetTagList[static_cast<std::size_t>(id - 1)];
    if (IsGiftHelmet(id)) {
        return tag == NewTagObtained;
    }
    const HelmetConfigData* config = GetHelmetConfigData(id);
    // For a helmet that follows a counter, 0 means the mark was not seen yet, and any other tag
    // hides it.
    if (tag != 0 || config == nullptr) {
        return false;
    }
    const DataManager& data = DataManager::Instance();
    // Any condition type other than the headshot one uses the defeat counter, which includes
    // headshot kills: with ConditionCount 50 the mark appears at the 50th defeat.
    int counter = config->ConditionType == HelmetConfigData::HeadshotCondition ? data.EnemyCountHeatshot()
                                                                               : data.EnemyCountDefeat();
    return counter >= config->ConditionCount;
}

bool EquipmentDataManager::IsShowNewTagHelmet() const {
    // Runs over the whole tag list; ids beyond the table are turned down by the check for a single
    // id.
    for (int id = 1; id <= static_cast<int>(_newHelmetTagList.size()); ++id) {
        if (IsShowNewTagHelmet(id)) {
            return true;
        }
    }
    return false;
}

void EquipmentDataManager::ChangeWeaponTag(int id, int tag) {
    // An id outside the table or the tag list is ignored, with no log and no save.
    if (id >= 1 && id <= std::min(TotalWeaponCount(), static_cast<int>(_newWeaponTagList.size()))) {
        _newWeaponTagList[static_cast<std::size_t>(id - 1)] = tag;
        SaveTags(NewWeaponTagKey, _newWeaponTagList);
    }
}

void EquipmentDataManager::ChangeHelmetTag(int id, int tag) {
    // Setting any tag but 0 hides the mark of a helmet that follows a counter, while a gift helmet
    // shows its mark only at NewTagObtained.
    if (id >= 1 && id <= std::min(TotalHelmetCount(), static_cast<int>(_newHelmetTagList.size()))) {
        _newHelmetTagList[static_cast<std::size_t>(id - 1)] = tag;
        SaveTags(NewHelmetTagKey, _newHelmetTagList);
    }
}
