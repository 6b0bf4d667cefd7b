/*
 * Keeps one installed pointer per service type and hands out either that object or a default, so
 * callers need no null test. Installed services are not owned or deleted here and must outlive
 * their use.
 */
#include "game/core_services.h"

#include "game/game_state.h"

namespace {

class CNobody final : public CTutorialCrew {
public:
    bool IsActive(int) override { return false; }
    bool IsChild(int) override { return false; }
    bool IsPregnant(int) override { return false; }
    bool IsMale(int) override { return false; }
    void Leave(int) override {}
    void Spawn(int, int, int, int) override {}
};

// Returns the pointer by reference so that the Set functions can assign through it. Each T has its
// own static.
template <typename T> T*& Installed() {
    static T* installed = nullptr;
    return installed;
}

// The choice is made on each call, so a reference kept from earlier does not follow a later Set
// call.
template <typename T> T& Current() {
    static T fallback;
    T* installed = Installed<T>();
    return installed ? *installed : fallback;
}

} // namespace

CTutorialCrew& CVillagerServices::GetTutorialCrew() {
    static CNobody nobody;
    return nobody;
}

CWorldServices& GetWorldServices() {
    return Current<CWorldServices>();
}
CVillagerServices& GetVillagerServices() {
    return Current<CVillagerServices>();
}
CProgressionServices& GetProgressionServices() {
    return Current<CProgressionServices>();
}
CDialogServices& GetDialogServices() {
    return Current<CDialogServices>();
}
void SetWorldServices(CWorldServices* services) {
    Installed<CWorldServices>() = services;
}
void SetVillagerServices(CVillagerServices* services) {
    Installed<CVillagerServices>() = services;
}
void SetProgressionServices(CProgressionServices* services) {
    Installed<CProgressionServices>() = services;
}
void SetDialogServices(CDialogServices* services) {
    Installed<CDialogServices>() = services;
}
