// Island events: short stories shown over the island, each with an effect applied when the
// player closes the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_fade_panel_dialog.h"
#include "engine/mwk_types.h"

class mwkButton;
class mwkFont;
class mwkScene;
class CVillager;

class CIslandEvent {
public:
    CIslandEvent() = default;
    virtual ~CIslandEvent() = default;
    CIslandEvent(const CIslandEvent&) = delete;
    CIslandEvent& operator=(const CIslandEvent&) = delete;

    // Asked of every event at every trigger; may pick villagers and roll outcomes.
    virtual bool CanHappen() = 0;
    virtual int32_t TitleTextId() = 0;
    virtual int32_t DescriptionTextId() = 0;
    virtual bool HasChoice() { return false; }
    virtual int32_t ChoiceATextId() { return -1; }
    virtual int32_t ChoiceBTextId() { return -1; }
    virtual CVillager* Villager() { return villager_; }
    virtual CVillager* SecondVillager() { return nullptr; }
    virtual int32_t ResultTextId(int32_t /*choice*/) { return -1; }
    virtual void ApplyChoice(int32_t /*choice*/) {}
    virtual void Apply() {}
    virtual void OnChoose(int32_t /*choice*/) {}
    virtual void Prepare() {}
    virtual int32_t Amount() { return amount_; }
    // What the event last picked and rolled; a villager by its slot, -1 none.
    virtual std::string Dump() const;

protected:
    CVillager* villager_ = nullptr;
    int32_t amount_ = 0;
};

class CChoiceEvent : public CIslandEvent {
public:
    bool HasChoice() override { return true; }
    CVillager* Villager() override;
    CVillager* SecondVillager() override { return secondVillager_; }
    std::string Dump() const override;

protected:
    CVillager* secondVillager_ = nullptr;
    int32_t outcome_ = 0; // 0 good, 1 bad
};

constexpr int32_t kIslandEventCount = 50;
constexpr int32_t kBarrelEventIndex = 25;

// The plain event of an index (1..12, 17, 18, 20..23, 25..28); null for any other index.
CIslandEvent* MakePlainIslandEvent(int32_t index);
// The choice event of an index; null for an index without one.
CIslandEvent* MakeChoiceIslandEvent(int32_t index);

class CIslandEventManager {
public:
    CIslandEventManager();
    ~CIslandEventManager();
    CIslandEventManager(const CIslandEventManager&) = delete;
    CIslandEventManager& operator=(const CIslandEventManager&) = delete;

    // Picks one of the events that may happen now and shows it modally over the parent; false
    // when none was shown.
    bool TriggerRandomEvent(mwkScene* parent);
    // Asks every event, counts the showing and draws the pick; 0 when nothing may happen.
    int32_t PickEvent();
    // One event by index when it may happen now, without trophies or sound.
    bool ShowEvent(mwkScene* parent, int32_t index);
    void ShowAllEvents(mwkScene* parent);
    CIslandEvent* GetEvent(int32_t index) const;
    // The indexes whose CanHappen holds, ascending.
    int32_t CollectCandidates(int32_t* out);
    std::string Dump() const;

private:
    bool RunEvent(mwkScene* parent, CIslandEvent* event);

    CIslandEvent* events_[kIslandEventCount] = {};
};

// Made on first use.
CIslandEventManager& GetIslandEventManager();
void FreeIslandEventManager();

class CIslandEventDialog : public mwkFadePanelDialog {
public:
    explicit CIslandEventDialog(CIslandEvent* event);
    ~CIslandEventDialog() override;

    bool IsReady() const { return ready_ != 0; }
    bool OnSystem(int32_t kind, int32_t id) override;
    int32_t Result() override { return 0; }
    void DrawContents() override;

    const char* GetParagraph() const { return text_; }
    mwkPoint GetTitlePos() const { return titlePos_; }
    mwkPoint GetTextPos() const { return textPos_; }
    mwkButton* GetButtonA() const { return buttonA_; }
    mwkButton* GetButtonB() const { return buttonB_; }
    mwkButton* GetButtonOk() const { return buttonOk_; }

private:
    void Substitute(int32_t textId);
    int32_t Measure() const;

    uint8_t ready_ = 0;
    CIslandEvent* event_ = nullptr;
    const char* title_ = "";
    char text_[2000] = {};
    mwkFont* font_ = nullptr;
    int32_t choice_ = 0;
    CVillager* villager_ = nullptr;
    CVillager* secondVillager_ = nullptr;
    mwkPoint portraitPos_;
    mwkPoint titlePos_;
    mwkPoint textPos_;
    int32_t textWidth_ = 432;
    mwkButton* buttonA_ = nullptr;
    mwkButton* buttonB_ = nullptr;
    mwkButton* buttonOk_ = nullptr;
};
