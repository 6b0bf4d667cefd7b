// What the behaviour scripts share: the registration of each family of scripts and the steps
// several scripts take (the voice, stepping aside, running away).
#pragma once

#include <cstdint>

class CBehaviorTable;
class CVillager;

// The reactions and the scripts nothing starts.
void RegisterSharedScripts(CBehaviorTable& table);
// The jobs' scripts.
void RegisterWorkScripts(CBehaviorTable& table);
// Leisure and social pastimes.
void RegisterLeisureScripts(CBehaviorTable& table);
// The children's games and finds, the ocean and the clouds.
void RegisterChildrenScripts(CBehaviorTable& table);
// Curiosity about the island's places and parents showing their baby around.
void RegisterCuriosityScripts(CBehaviorTable& table);
// Celebrations, festivals, the stew, the mould, sickness and burial.
void RegisterEventScripts(CBehaviorTable& table);
// The pond, the creek, the stream and the rain.
void RegisterWaterScripts(CBehaviorTable& table);

// The villager's own voice: 32 + (first-name index mod 11) for a woman, 43 + (mod 10) for a man.
int32_t VoiceSound(const CVillager& v);
void QueueVoice(CVillager& v);
// A walk to the first free point 20 pixels below, right of, left of or above the feet; nothing
// when all four are blocked.
void QueueStepAside(CVillager& v);
// Running away (behaviour 6's body): the caption, then a run to one of five places.
void RunAwayWithCaption(CVillager& v, int32_t captionTextId);
