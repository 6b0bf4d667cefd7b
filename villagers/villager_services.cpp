#include "villagers/villager_services.h"

namespace {
CVillagerActionServices gDefault;
CVillagerActionServices* gInstalled = nullptr;
} // namespace

CVillagerActionServices& GetVillagerActionServices() {
    return gInstalled ? *gInstalled : gDefault;
}

void SetVillagerActionServices(CVillagerActionServices* services) {
    gInstalled = services;
}
