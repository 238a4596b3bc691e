#include "powerups/daily_letter_pickup.h"

#include <algorithm>
#include <cstdio>

#include "catalogues/prop_type.h"
#include "core/game_stats.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/time.h"
#include "presentation/pickup_particles.h"
#include "profile/player_info.h"
#include "progression/daily_word.h"

namespace {
// The pause after a letter is collected before the pickups show the next one, so that a second letter
// pickup just behind does not change under the runner's feet.
constexpr float kNextLetterDelaySeconds = 2.0f;

// Cell names of the letter grid.
std::string CellName(int row, int column) {
    char name[16];
    std::snprintf(name, sizeof name, "r%dc%d", row, column);
    return name;
}

}  // namespace

// clang-format off
const std::array<DailyLetterPickup::Glyph, 26> DailyLetterPickup::Letters = {{
    {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001},  // A
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110},  // B
    {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110},  // C
    {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110},  // D
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111},  // E
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000},  // F
    {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111},  // G
    {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001},  // H
    {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110},  // I
    {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100},  // J
    {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001},  // K
    {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111},  // L
    {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001},  // M
    {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001},  // N
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},  // O
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000},  // P
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101},  // Q
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001},  // R
    {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110},  // S
    {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100},  // T
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},  // U
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100},  // V
    {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010},  // W
    {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001},  // X
    {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100},  // Y
    {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111},  // Z
}};
// clang-format on

// ---- the manager ----
DailyLetterPickupManager* DailyLetterPickupManager::Instance() {
    if (DailyLetterPickupManager* found = SceneSingleton<DailyLetterPickupManager>::Get()) return found;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    GameObject& holder = scene->CreateObject("DailyLetterPickupManager");
    auto& manager = holder.AddComponent<DailyLetterPickupManager>();
    SceneSingleton<DailyLetterPickupManager>::Set(&manager);
    return &manager;
}

void DailyLetterPickupManager::Awake() {
    PlayerInfo& profile = PlayerInfo::Instance();
    letter = profile.GetNewDailyLetter();
    // A word set later (the day changed) reaches the pickups at once.
    wordToken_ = profile.OnDailyWordSet.Subscribe([this] {
        letter = PlayerInfo::Instance().GetNewDailyLetter();
        for (DailyLetterPickup* p : pickups) p->SetLetter(letter);
    });
}

DailyLetterPickupManager::~DailyLetterPickupManager() {
    if (PlayerInfo* profile = PlayerInfo::Existing()) profile->OnDailyWordSet.Unsubscribe(wordToken_);
}

void DailyLetterPickupManager::Update() {
    if (nextUpdateAt_ && Time::time() >= *nextUpdateAt_) {
        nextUpdateAt_.reset();
        UpdateLetter();
    }
}

void DailyLetterPickupManager::UpdateLetterAfter(float delaySeconds) {
    nextUpdateAt_ = Time::time() + delaySeconds;
}

void DailyLetterPickupManager::InitializePickup(DailyLetterPickup& pickup) {
    if (std::find(pickups.begin(), pickups.end(), &pickup) == pickups.end()) pickups.push_back(&pickup);
    pickup.SetLetter(letter);
}

void DailyLetterPickupManager::Forget(DailyLetterPickup& pickup) {
    std::erase(pickups, &pickup);
}

void DailyLetterPickupManager::UpdateLetter() {
    PlayerInfo& profile = PlayerInfo::Instance();
    // A word that expired while the game ran is renewed here (which sets the letter through the profile).
    if (!DailyWord::RefreshWord(profile)) {
        letter = profile.GetNewDailyLetter();
        for (DailyLetterPickup* p : pickups) p->SetLetter(letter);
    }
}

bool DailyLetterPickupManager::ShouldPlaceLetter(float z, float firstSpawnZ) {
    // The track starts again from z 0 with every run.
    if (z < lastLetterZ_) lastLetterZ_ = -1.0e9f;
    if (letter == 0 || z <= firstSpawnZ || z - lastLetterZ_ < letterSpacing) return false;
    lastLetterZ_ = z;
    return true;
}

// ---- the pickup ----
void DailyLetterPickup::Awake() {
    IPickup::Awake();
    LetterMesh = transform().Find("Model/Letter");
    if (!LetterMesh)
        LogFail(gameObject().name + ": DailyLetterPickup has no Model/Letter cells to draw with");
    cells_.assign(static_cast<size_t>(kRows * kColumns), nullptr);
    if (LetterMesh)
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (Transform* cell = LetterMesh->Find(CellName(r, c)))
                    cells_[static_cast<size_t>(r * kColumns + c)] = &cell->gameObject;
    if (DailyLetterPickupManager* manager = DailyLetterPickupManager::Instance()) {
        manager->InitializePickup(*this);
        registered_ = true;
    }
    ShowIfLive();
}

void DailyLetterPickup::OnDestroy() {
    if (!registered_) return;
    if (DailyLetterPickupManager* manager = SceneSingleton<DailyLetterPickupManager>::Get())
        manager->Forget(*this);
}

void DailyLetterPickup::SetLetter(char value) {
    letter = value;
    if (letter >= 'A' && letter <= 'Z') ShowLetter();
    ShowIfLive();
}

void DailyLetterPickup::ShowLetter() {
    const Glyph& glyph = Letters[static_cast<size_t>(letter - 'A')];
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (GameObject* cell = cells_[static_cast<size_t>(r * kColumns + c)])
                cell->SetActive((glyph[static_cast<size_t>(r)] >> (kColumns - 1 - c)) & 1);
}

void DailyLetterPickup::ShowIfLive() {
    // A collected pickup stays taken; a live one shows exactly while there is a letter to show.
    if (!gameObject().activeInHierarchy() || !canPickup) return;
    SetVisible(HasDailyLetter());
}

void DailyLetterPickup::OnActivate() {
    IPickup::OnActivate();
    SetVisible(HasDailyLetter());
    canPickup = HasDailyLetter();
}

void DailyLetterPickup::Activate() {
    IPickup::Activate();
    SetVisible(HasDailyLetter());
    canPickup = HasDailyLetter();
}

void DailyLetterPickup::NotifyPickup(PickupParticles* particles) {
    if (!canPickup || !HasDailyLetter()) return;
    IPickup::NotifyPickup(particles);
    GameStats& stats = GameStats::Instance();
    stats.AddScoreForPickup(PropType::letters);
    PlayerInfo::Instance().PickedupLetter(letter);
    if (particles) particles->PickedupPowerUp();
    stats.Set_letterPickups(stats.letterPickups() + 1);
    // The pause is kept by the manager, which outlives this pickup's piece being parked.
    if (DailyLetterPickupManager* manager = SceneSingleton<DailyLetterPickupManager>::Get())
        manager->UpdateLetterAfter(kNextLetterDelaySeconds);
}
