/*
 * Keeps the rules for a villager's personal data: names and looks, health, skills, likes and
 * dislikes. The setters hold values in range and text fields zero-ended, so other code can read
 * them without checking again. AddSkill also reports mastery to the trophies, while SetSkill
 * changes the number silently. A new villager's gender must be settled before a name is picked,
 * and the likes drawn before the dislikes, because the later step reads the earlier one. The texts
 * for likes and dislikes share one buffer.
 */
#include "villagers/villager_traits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/core_services.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "ids/job_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"

namespace {

// Each list ends with a comma; the first and last names are never drawn.
constexpr const char kFemaleNames[] =
    "Aipi,Akua,Alapai,Alitipa,Aloha,Amaca,Amoa,Anua,Apatoa,Ariki,Arofa,Ati,Azizi,Bikini,Bimbi,"
    "Bora,Bua,Buca,Caia,Chuka,Cola,Coral,Dama,Epeli,Fafai,Fara,Febi,Fenua,Fetia,Gala,Gata,"
    "Ginger,Haapiti,Hakuna,Hina,Himene,Hiva,Hokupa,Hope,Hula,Hunga,Ika,Iriatai,Itata,Itchi,Java,"
    "Jomba,Kanga,Kautawa,Kava,Kawena,Kei,Keiki,Kenya,Keola,Kipukai,Kitika,Kiwi,Koala,Kolea,"
    "Konichua,Kuka,Laka,Lalati,Lava,Lolla,Lalla,Lilihia,Loa,Lomai,Lopa,Mai,Makatea,Makawa,"
    "Manaka,Manava,Mama,Maoa,Marara,Mareva,Mata,Matai,Matate,Matavai,Maya,Meza,Mikeka,Minga,"
    "Miti,Moala,Moka,Moma,Morea,Mua,Naioti,Nana,Napa,Narai,Natawa,Noa,Orata,Omawa,Pai,Pahura,"
    "Paka,Paiva,Palanke,Pangai,Papara,Papaya,Papete,Parai,Paroruma,Pau,Peapea,Penni,Pesa,Pari,"
    "Pereta,Pickle,Pipiri,Popore,Puka,Raiatea,Rata,Rea,Reva,Rimaroa,Romi,Saka,Salote,Samoa,"
    "Sanda,Siki,Sirah,Soda,Swahili,Tagata,Tai,Taia,Taipi,Takai,Tamata,Tapa,Tara,Tarita,Taroa,"
    "Tasiri,Taunga,Tautai,Tawa,Tehina,Tekura,Teri,Tetai,Tiare,Tiki,Tikina,Tilli,Tita,Titaua,"
    "Toga,Tonga,Tufi,Tuitui,Tupai,Umara,Unagi,Upaupa,Upawa,Urahia,Vahine,Vaihi,Varua,Vuaki,Vivi,"
    "Waikiki,Waipi,Waya,Wewe,Wiki,Yasa,Yasawa,Zania,Zucca,";
// A name is found by counting commas, so inserting or removing one changes which name every later
// index gives. Both lists need at least kNameListLength names, because GetListName does not look
// for the end of the text while counting.
constexpr const char kMaleNames[] =
    "Ago,Aito,Akivi,Aku,Akuaku,Ahi,Ali,Amaro,Arai,Aroi,Ati,Atoi,Atollo,Atoro,Auti,Bau,Bem,Bico,"
    "Buco,Budi,Bong,Cakau,Cargo,Cook,Dado,Daku,Dodi,Eimeo,Fatu,Gamay,Gavi,Gin,Hale,Hiapo,Hio,"
    "Holoku,Hopu,Iapo,Ino,Ivi,Jam,Jibo,Kahiu,Kayak,Kalau,Kao,Keiau,Kiamu,Kilu,Kin,Ko,Koatu,"
    "Kontiki,Koro,Kutu,Lapo,Lolo,Lotto,Luau,Lulli,Machu,Mahi,Mahoi,Mahu,Maono,Maori,Mapui,Maro,"
    "Maru,Marotai,Maupiti,Mino,Miro,Mirto,Mokio,Molo,Mojo,Momo,Moti,Motu,Naloto,Nasau,Nasinu,"
    "Natali,Nato,Natui,Nauru,Nobu,Noco,Nono,Nui,Nuku,Oahu,Obi,Ofai,Ofu,Oito,Oro,Otuu,Palau,"
    "Parau,Peep,Pehe,Peku,Pichu,Pili,Pio,Piko,Pipiri,Piro,Pod,Poi,Poh,Poku,Ponui,Popi,Poporo,"
    "Poro,Puani,Puhi,Pukui,Rangi,Rano,Ranui,Raraku,Ratu,Reefi,Reiono,Riki,Rimu,Rino,Roko,"
    "Romotu,Roo,Ruku,Sakou,Saeco,Simbu,Spok,Tabu,Taio,Taipei,Taku,Tamanu,Tapuari,Taro,Taupo,"
    "Tatauro,Tekoi,Temeharo,Tepeu,Timo,Tobi,Tohunu,Tokou,Tolu,Toto,Totolo,Truk,Tufo,Tui,Tumu,"
    "Tunoo,Turei,Turuki,Umi,Uto,Udu,Upuro,Uru,Vado,Vaihi,Vanau,Varo,Vinapu,Vivo,Waipi,Wasabi,"
    "Watu,Watoto,Yakani,Yanuca,Yap,Yaro,Yapili,";

// Copies text into a fixed field, cut to at most max characters, the rest zeroed.
void CopyCut(char* out, size_t size, const char* text, size_t max) {
    // At most size - 1 characters are taken, so the zero fill always leaves an end mark. A null
    // text gives an empty field.
    const size_t n = text ? strnlen(text, std::min(max, size - 1)) : 0;
    if (n) std::memcpy(out, text, n);
    std::memset(out + n, 0, size - n);
}

// Indexed by skill number, so the order must match the skill constants.
constexpr AchievementId kMasteryTrophy[kSkillCount] = {
    eAchievementMasterFarming, eAchievementMasterParenting, eAchievementMasterMedicine,
    eAchievementMasterScience, eAchievementMasterConstruction};

bool ValidSkill(int32_t index) {
    return index >= 0 && index < kSkillCount;
}

// Item `topic` of a comma-separated game text into the buffer; the blank after each comma
// stays with the next item.
const char* TopicsText(const VillagerTopics& topics, TextId listText) {
    // The buffer is static and shared by likes and dislikes: each call overwrites the text of the
    // one before, so a caller that needs both must copy the first.
    static char result[1024];
    std::memset(result, 0, sizeof(result));
    const char* text = GetText(listText);
    int32_t count = 0;
    for (int32_t id : topics.topic) {
        if (id < 0) continue;
        const char* p = text;
        // Skips as many commas as the id says: in "a, b, c" id 1 stops after the first comma and
        // copies " b". An id beyond the list reaches the end of the text and is left out.
        for (int32_t commas = 0; *p && commas < id; ++p)
            if (*p == ',') ++commas;
        if (!*p) continue;
        // Copying stops at 1023 so that the comma after it still fits into the last byte.
        while (*p && *p != ',' && count < 1023)
            result[count++] = *p++;
        result[count++] = ',';
        if (count >= 1024) break;
    }
    // The last comma becomes the end mark, which also ends a completely filled buffer.
    if (count > 0) result[count - 1] = 0;
    return result;
}

int32_t DrawTopicCount() {
    // Two separate chances of a quarter: about 56 per cent get no topic, 38 per cent one and 6 per
    // cent two.
    int32_t k = 0;
    if (Random(100) < 25) ++k;
    if (Random(100) < 25) ++k;
    return k;
}

} // namespace

// --- Identity ---

bool VillagerIdentity::IsElderly() const {
    // Better medicine puts old age off: the limit is 1000 at level 1 and 1320 at level 3.
    return age >= 840 + 160 * GetTechLevel(eTechMedicine);
}

void VillagerIdentity::SetHeadLook(int32_t look) {
    headLook = std::clamp(look, 0, kLookCount - 1);
}

void VillagerIdentity::SetParentNames(const char* father, const char* mother) {
    CopyCut(fatherName, sizeof(fatherName), father, kParentNameLength);
    CopyCut(motherName, sizeof(motherName), mother, kParentNameLength);
}

void VillagerIdentity::RandomIdentity() {
    age = 0;
    gender = Random(100) >= 50 ? 1 : 0;
    firstNameIndex = Random(99) + 1;
    familyIndex = Random(99) + 1;
    // The name is left empty here. PickRandomName fills it in and replaces both name indices.
    std::memset(firstName, 0, sizeof(firstName));
    outfit = Random(kLookCount);
    headLook = Random(kLookCount);
    std::memset(fatherName, 0, sizeof(fatherName));
    std::memset(motherName, 0, sizeof(motherName));
    fatherHeadLook = fatherOutfit = motherHeadLook = motherOutfit = 0;
    babySkillIndex = eSkillNone;
    babySkillValue = 0;
    babyFatherFamilyIndex = 0;
    std::memset(babyFatherName, 0, sizeof(babyFatherName));
    babyFatherOutfit = babyFatherHeadLook = 0;
}

// Writes the name into `out` and returns it. A bad index gives an empty text, while a size of 0 or
// less leaves the buffer untouched. Any gender other than 1 uses the male list.
const char* GetListName(int32_t gender, int32_t index, char* out, int32_t size) {
    if (size <= 0) return out;
    out[0] = 0;
    if (index < 0 || index >= kNameListLength) return out;
    const char* p = gender == 1 ? kFemaleNames : kMaleNames;
    // Stops just behind the comma numbered `index`, at the first letter of the name: index 1 of
    // the female list gives "Akua".
    for (int32_t commas = 0; commas < index; ++p)
        if (*p == ',') ++commas;
    int32_t n = 0;
    while (p[n] && p[n] != ',' && n < size - 1) {
        out[n] = p[n];
        ++n;
    }
    out[n] = 0;
    return out;
}

// Reads the gender, which must be set before the call. A family index of -1 draws one from 1 to
// 50; any other value is taken as it is.
void PickRandomName(VillagerIdentity& identity, int32_t familyIndex) {
    identity.firstNameIndex = Random(183) + 1;
    identity.familyIndex = familyIndex == -1 ? Random(50) + 1 : familyIndex;
    GetListName(identity.gender, identity.firstNameIndex, identity.firstName,
                sizeof(identity.firstName));
}

// --- Physiology ---

void VillagerPhysiology::Init(int32_t age) {
    pendingSeconds = 0;
    // Ageing is counted from this moment, so time that passed before the villager existed is not
    // charged to it.
    ageingStamp = static_cast<uint32_t>(GetElapsedRealSeconds());
    processedMinutes = age;
    health = 90;
    causeOfDeath = eAlive;
    sick = 0;
    pregnancyStart = 0;
    babyCount = 0;
    assignedJob = eJobNone;
    defaultJumpHeight = 30;
}

// Keeps health and cause of death in step: health above 0 always goes with eAlive, and health 0
// with the given cause. Raising a dead villager's health therefore clears the cause.
void VillagerPhysiology::SetHealth(int32_t value, int32_t cause) {
    if (value > 0) {
        health = std::min(value, 100);
        causeOfDeath = eAlive;
    } else {
        health = 0;
        causeOfDeath = cause;
    }
}

void VillagerPhysiology::AddHealth(int32_t amount, int32_t cause) {
    // The sum is taken in 64 bits and clamped before the cast, so a huge amount cannot wrap
    // around. The limits -1 and 101 lie just outside the valid range, and SetHealth turns them
    // into 0 and 100.
    const int64_t sum = static_cast<int64_t>(health) + amount;
    SetHealth(static_cast<int32_t>(std::clamp<int64_t>(sum, -1, 101)), cause);
}

// --- Skills ---

void VillagerSkills::Reset() {
    for (float& s : skill)
        s = 0.0f;
    preferred = eSkillNone;
}

void VillagerIdentity::SetFirstName(const char* name) {
    constexpr size_t kKept = 23;
    const size_t n = name ? strnlen(name, kKept) : 0;
    // The empty text stands in for null because memcpy needs a valid pointer even when it copies
    // nothing.
    std::memcpy(firstName, name ? name : "", n);
    std::memset(firstName + n, 0, sizeof(firstName) - n);
}

// Sets the value without awarding trophies, even when it reaches mastery; progress that should
// count goes through AddSkill.
void VillagerSkills::SetSkill(int32_t index, int32_t value) {
    if (!ValidSkill(index)) return;
    skill[index] = static_cast<float>(std::clamp(value, 0, 100));
}

int32_t VillagerSkills::GetSkill(int32_t index) const {
    // The fraction is cut off, not rounded, so 49.9 reads as 49 although the stored value keeps
    // it.
    return ValidSkill(index) ? static_cast<int32_t>(skill[index]) : 0;
}

float VillagerSkills::GetSkillValue(int32_t index) const {
    return ValidSkill(index) ? skill[index] : 0.0f;
}

bool VillagerSkills::IsMastered(int32_t index) const {
    return ValidSkill(index) && skill[index] >= kMasteredSkill;
}

void VillagerSkills::AddSkill(int32_t index, float amount) {
    if (!ValidSkill(index)) return;
    // Mastery is noted before the change because trophies are given only when this call crosses
    // the threshold, not for further gains above it.
    const bool wasMastered = IsMastered(index);
    float value = skill[index] + amount;
    if (!(value >= 0.0f)) value = 0.0f; // NaN too
    skill[index] = std::min(value, 100.0f);
    if (wasMastered || !IsMastered(index)) return;
    CProgressionServices& trophies = GetProgressionServices();
    trophies.AddAchievementProgress(kMasteryTrophy[index], 1);
    // Reached only when this call mastered a skill, so these three count the moment the last
    // missing skill is completed.
    if (!AllMastered()) return;
    trophies.AddAchievementProgress(eAchievementJackTrades, 1);
    trophies.AddAchievementProgress(eAchievementSkilledWorkers, 1);
    trophies.AddAchievementProgress(eAchievementTribeGeniuses, 1);
}

int32_t VillagerSkills::GetBestSkill(int32_t* value) const {
    int32_t best = eSkillNone;
    int32_t bestValue = 0;
    for (int32_t i = 0; i < kSkillCount; ++i) {
        // Compares with the whole part of the best so far: of two equal whole values the first
        // wins, but after 40.2 a later 40.1 still wins because it is above 40. With all skills at
        // 0 the answer is eSkillNone.
        if (skill[i] > static_cast<float>(bestValue)) {
            best = i;
            bestValue = static_cast<int32_t>(skill[i]);
        }
    }
    if (value) *value = bestValue;
    return best;
}

bool VillagerSkills::AllMastered() const {
    return CountMastered() == kSkillCount;
}

bool VillagerSkills::AnyMastered() const {
    return CountMastered() > 0;
}

int32_t VillagerSkills::CountMastered() const {
    int32_t n = 0;
    for (int32_t i = 0; i < kSkillCount; ++i)
        if (IsMastered(i)) ++n;
    return n;
}

int32_t VillagerSkills::SkillSum() const {
    int32_t sum = 0;
    // Adds whole parts, so two skills of 10.9 count as 20.
    for (int32_t i = 0; i < kSkillCount; ++i)
        sum += GetSkill(i);
    return sum;
}

// --- Likes and dislikes ---

void VillagerTopics::Clear() {
    for (int32_t& t : topic)
        t = -1;
}

bool VillagerTopics::Contains(int32_t id) const {
    // Free slots hold -1, so asking for -1 tells whether a slot is free.
    return std::find(std::begin(topic), std::end(topic), id) != std::end(topic);
}

// Fails when the topic is already there or no slot is free, so a list holds no topic twice.
bool VillagerTopics::Add(int32_t id) {
    if (Contains(id)) return false;
    for (int32_t& t : topic)
        if (t == -1) {
            t = id;
            return true;
        }
    return false;
}

bool VillagerTopics::Remove(int32_t id) {
    for (int32_t& t : topic)
        if (t == id) {
            // The slot is freed in place without moving the others, and the next Add may fill the
            // gap.
            t = -1;
            return true;
        }
    return false;
}

void DrawLikes(VillagerLikes& likes) {
    likes.Clear();
    const int32_t k = DrawTopicCount();
    for (int32_t i = 0; i < k; ++i) {
        int32_t id = Random(kTopicCount);
        // Draws again until the topic is new, so the Add that follows does not fail as a
        // duplicate.
        while (likes.Contains(id))
            id = Random(kTopicCount);
        likes.Add(id);
    }
}

// The likes must be drawn first, since a topic cannot be both liked and disliked. Up to two likes
// and one dislike can be barred, so the redraw needs at least four topics to end.
void DrawDislikes(VillagerDislikes& dislikes, const VillagerLikes& likes) {
    dislikes.Clear();
    const int32_t k = DrawTopicCount();
    for (int32_t i = 0; i < k; ++i) {
        int32_t id = Random(kTopicCount);
        while (dislikes.Contains(id) || likes.Contains(id))
            id = Random(kTopicCount);
        dislikes.Add(id);
    }
}

// The returned text lasts only until the next call of this function or DislikesText.
const char* LikesText(const VillagerLikes& likes) {
    return TopicsText(likes, eSayLikesList);
}

const char* DislikesText(const VillagerDislikes& dislikes) {
    return TopicsText(dislikes, eSayDislikesList);
}
