// The sounds the game's code plays by name, each at the loudness and with the
// pitch spread it is heard at, so they sit together in one mix. Prefabs and
// animations name their own sounds in their data ("Play_Sound" key frames).
#pragma once
#include <string>

#include "engine/audio/Audio.h"

namespace eng {
class Node;
}

namespace vethrim {

struct Sfx {
    const char* path;
    float volume_db = 0;
    float pitch_spread = 0;  // each play varies its pitch by up to ± this
};

namespace sfx {
// The hero's body.
inline constexpr Sfx Jump{"AUDIO/Jump", -7, 0.06f};
inline constexpr Sfx Land{"AUDIO/Land", -8, 0.08f};
// Deaths.
inline constexpr Sfx MobDeath{"AUDIO/MobDeath", -5, 0.12f};
inline constexpr Sfx BossDeath{"AUDIO/BossDeath", -1};
inline constexpr Sfx BossAppear{"AUDIO/BossAppear", -2};
// The world.
inline constexpr Sfx PortalOpen{"AUDIO/PortalOpen", -4};
inline constexpr Sfx PortalEnter{"AUDIO/PortalEnter", -3};
inline constexpr Sfx WorldItemPickup{"AUDIO/ItemPickup", -3, 0.03f};
inline constexpr Sfx Soul{"AUDIO/Soul", -12, 0.1f};
inline constexpr Sfx LaunchPad{"AUDIO/LaunchPad", -6, 0.05f};
// Menus.
inline constexpr Sfx MenuMove{"AUDIO/MenuMove", -10, 0.02f};
inline constexpr Sfx MenuConfirm{"AUDIO/MenuConfirm", -6};
inline constexpr Sfx MenuBack{"AUDIO/MenuBack", -7};

inline constexpr const Sfx* kAll[] = {&Jump,       &Land,        &MobDeath,        &BossDeath, &BossAppear,
                                      &PortalOpen, &PortalEnter, &WorldItemPickup, &Soul,      &LaunchPad,
                                      &MenuMove,   &MenuConfirm, &MenuBack};
}  // namespace sfx

// The linear loudness of a level in decibels.
float db_gain(float db);

// Plays through the effects bus, centred (the hero's own sounds, the menus).
void play(const Sfx& sound);
void play_sound(const std::string& path, float volume_db = 0, float pitch_spread = 0);

// A sound made in the world by `source` (a mob's swing, a shot's impact): heard
// by how far it is from the player's view and from the side it stands on, and
// only a few of them start in one step, each sound once, so a crowd attacking
// together stays a few clear blows.
inline constexpr int kWorldSoundsPerStep = 4;
eng::Voice play_sound_at(const eng::Node& source, const std::string& path, float volume_db, float pitch = 1,
                         eng::SoundKind kind = eng::SoundKind::Other, bool loop = false);
void play_at(const eng::Node& source, const Sfx& sound);

}  // namespace vethrim
