"""The game's sound effects, one recipe each: short and dry, every one built
from its own gesture so that a swing, a shot and a hit never sound alike."""
import math
import random

from dsp import (bandpass, crush, env, gain, highpass, lowpass, mix, noise, normalize, ring, seamless, shaped,
                 sweep, tone, osc, frames)


def arpeggio(notes, step, shape="square", length=None, cutoff=5000):
    """Notes (Hz) struck one after another, each ringing `length` seconds."""
    length = length or step * 2
    parts = [(i * step, shaped(lowpass(tone(shape, f, f, length), cutoff), 0.003, 1.6)) for i, f in enumerate(notes)]
    return mix(*parts)


def hit():
    body = shaped(tone("sine", 180, 55, 0.14, 0.6), 0.001, 2.5)
    crack = shaped(bandpass(noise(0.06, 1), 900, 4000), 0.0005, 3)
    return mix(gain(body, 0.9), gain(crack, 0.6))


def dodge():
    n = noise(0.22, 2)
    cut = sweep(600, 3200, len(n))
    return shaped(lowpass(highpass(n, 250), cut), 0.06, 1.5)


def whirlwind():
    n = noise(0.7, 3)
    wobble = [1200 + 900 * abs(((i / 4410) % 1) * 2 - 1) for i in range(len(n))]
    return shaped(lowpass(highpass(n, 200), wobble), 0.08, 1.2, 0.3)


def explosion():
    boom = shaped(tone("sine", 90, 30, 0.9, 0.5), 0.002, 2.2)
    rumble = shaped(lowpass(noise(0.9, 4), sweep(3000, 200, frames(0.9))), 0.002, 2.0)
    return mix(gain(boom, 0.9), gain(rumble, 0.8))


def explosion_debris():
    parts = []
    for i in range(9):
        grit = shaped(bandpass(noise(0.05, 40 + i), 1500, 6000), 0.001, 3)
        parts.append((0.04 + i * 0.06 + (i % 3) * 0.013, gain(grit, 0.8 - i * 0.06)))
    return mix(*parts)


def laser(f0=1800, f1=400, seconds=0.35):
    zap = shaped(tone("square", f0, f1, seconds, 0.4), 0.002, 1.2)
    return lowpass(ring(zap, 70), 6000)


def beholder_laser():
    hum = shaped(tone("saw", 110, 105, 1.2), 0.05, 0.6, 0.6)
    buzz = ring(hum, 37)
    return lowpass(mix(gain(buzz, 0.7), gain(tone("sine", 660, 640, 1.2), 0.15)), 2500)


def lightning():
    crack = shaped(highpass(noise(0.08, 5), 2000), 0.0005, 2.5)
    roll = shaped(lowpass(noise(0.8, 6), 400), 0.02, 1.6)
    return mix(gain(crack, 1.0), (0.03, gain(roll, 0.9)))


def flame_lash():
    n = noise(0.4, 7)
    roar = lowpass(highpass(n, 150), sweep(800, 2500, len(n)))
    return shaped([v * (0.7 + 0.3 * c) for v, c in zip(roar, crush(tone("sine", 13, 13, 0.4), 1))], 0.02, 1.4)


def firestorm():
    n = noise(1.0, 8)
    return shaped(lowpass(highpass(n, 100), sweep(400, 2000, len(n), 0.5)), 0.15, 1.3, 0.3)


def rusty_flintlock():
    crack = shaped(highpass(noise(0.05, 9), 1200), 0.0003, 3)
    thump = shaped(tone("sine", 140, 50, 0.2, 0.5), 0.001, 3)
    smoke = shaped(lowpass(noise(0.3, 10), 900), 0.01, 2)
    return mix(crack, gain(thump, 0.8), (0.02, gain(smoke, 0.35)))


def powder_charged_boot():
    puff = shaped(lowpass(noise(0.2, 11), 1800), 0.002, 2.5)
    rise = shaped(tone("triangle", 220, 660, 0.18), 0.005, 1.5)
    return mix(gain(puff, 0.8), gain(rise, 0.4))


def item_pickup():
    return arpeggio([784, 1047, 1568], 0.05, length=0.12)


def dust_pickup():
    return arpeggio([1319, 1760], 0.035, "triangle", 0.09)


def chest_open():
    creak = shaped(bandpass(ring(tone("saw", 95, 130, 0.3), 9), 200, 1600), 0.02, 1.2)
    clunk = shaped(tone("sine", 120, 70, 0.1), 0.001, 3)
    shine = arpeggio([1047, 1319, 1568, 2093], 0.04, "triangle", 0.2)
    return mix(gain(creak, 0.7), (0.28, gain(clunk, 0.9)), (0.32, gain(shine, 0.5)))


def purchase():
    clink = mix(shaped(tone("sine", 2637, 2637, 0.25), 0.001, 3), gain(shaped(tone("sine", 3520, 3520, 0.2), 0.001, 3), 0.5))
    return mix(clink, (0.07, gain(clink, 0.7)), (0.11, gain(arpeggio([1047, 1568], 0.05), 0.4)))


def unlock():
    click = shaped(bandpass(noise(0.02, 12), 1500, 5000), 0.0005, 3)
    return mix(click, (0.08, gain(click, 0.8)), (0.14, gain(arpeggio([523, 659, 784, 1047], 0.07, length=0.35), 0.6)))


def shrine():
    chord = [shaped(tone("sine", f, f, 1.4), 0.08, 1.8) for f in (392, 494, 587, 784)]
    shimmer = shaped(ring(tone("triangle", 1568, 1568, 1.2), 6), 0.2, 2)
    return mix(*[gain(c, 0.3) for c in chord], gain(shimmer, 0.15))


def pool():
    parts = []
    for i, f in enumerate((600, 820, 520, 960, 700)):
        parts.append((i * 0.11, gain(shaped(tone("sine", f, f * 1.9, 0.09, 2), 0.003, 2), 0.7)))
    return lowpass(mix(*parts), 4000)


def altar_start():
    drone = shaped(mix(tone("saw", 55, 55, 2.0), gain(tone("saw", 82.4, 82.4, 2.0), 0.7)), 0.4, 1.5, 0.6)
    gong = shaped(ring(tone("sine", 160, 150, 2.0), 233), 0.002, 2.2)
    return mix(gain(lowpass(drone, 700), 0.6), gain(gong, 0.5))


def meteorite_activation():
    n = frames(3.5)
    rise = shaped(tone("saw", 80, 640, 3.5, 2.0), 0.3, 0.4, 2.6)
    return lowpass(ring(rise, 5), sweep(300, 4000, n, 2.0))


def crow_totem():
    caw = shaped(bandpass(ring(tone("saw", 620, 480, 0.25), 180), 500, 2500), 0.01, 1.4)
    return mix(caw, (0.3, gain(caw, 0.7)))


def death_mask():
    return shaped(lowpass(ring(tone("saw", 220, 110, 0.6), 147), 1500), 0.01, 1.6)


def brass_crown():
    bell = [shaped(tone("sine", f, f, 0.9), 0.001, 2.5) for f in (880, 1760 * 1.01, 2640 * 0.99)]
    return mix(gain(bell[0], 0.6), gain(bell[1], 0.3), gain(bell[2], 0.15))


def righteous_fury():
    stab = shaped(tone("saw", 330, 330, 0.5), 0.005, 1.4)
    fifth = shaped(tone("saw", 495, 495, 0.5), 0.005, 1.4)
    burst = shaped(highpass(noise(0.15, 13), 1500), 0.001, 2)
    return mix(lowpass(mix(stab, gain(fifth, 0.7)), 3000), gain(burst, 0.5))


def field_rations():
    return arpeggio([392, 523], 0.09, "triangle", 0.25, 3000)


def preserving_oil():
    glug = [(i * 0.09, shaped(tone("sine", 300 + 80 * i, 500 + 80 * i, 0.08), 0.005, 2)) for i in range(4)]
    return mix(*glug, (0.36, gain(arpeggio([659, 880, 1319], 0.06, "triangle", 0.3), 0.5)))


# --- the hero's body -----------------------------------------------------------------------


def whoosh(seconds, f0, f1, seed, peak_at=0.4, q=2.0):
    """Air torn by something swung: band-passed noise whose band follows the swing."""
    n = noise(seconds, seed)
    centre = [f0 + (f1 - f0) * math.sin(math.pi * min(1.0, i / len(n) / (2 * peak_at))) for i in range(len(n))]
    low = [c / q for c in centre]
    band = lowpass(lowpass(highpass(highpass(n, low), low), centre), centre)  # two poles each side
    e = [math.sin(math.pi * min(1.0, i / len(n))) ** 1.5 for i in range(len(n))]
    return [v * a for v, a in zip(band, e)]


def jump():
    return mix(gain(whoosh(0.16, 500, 1800, 20, 0.7), 0.9), gain(shaped(lowpass(noise(0.05, 21), 900), 0.001, 3), 0.5))


def land():
    thud = shaped(tone("sine", 110, 45, 0.14, 0.6), 0.001, 2.4)
    grit = shaped(bandpass(noise(0.09, 22), 300, 2500), 0.001, 3)
    return mix(gain(thud, 0.9), gain(grit, 0.5))


def footstep():
    tap = shaped(bandpass(noise(0.06, 23), 200, 1800), 0.001, 3.5)
    return mix(gain(tap, 0.8), gain(shaped(tone("sine", 90, 60, 0.05), 0.001, 3), 0.5))


# --- swings and shots ------------------------------------------------------------------------


def sword_swing():
    ring_ = shaped(tone("sine", 2900, 2850, 0.25), 0.01, 3)
    return mix(whoosh(0.22, 900, 3800, 24, 0.45), (0.03, gain(ring_, 0.12)))


def heavy_swing():
    return mix(whoosh(0.34, 300, 1500, 25, 0.5, 1.6), gain(shaped(tone("sine", 70, 55, 0.3), 0.05, 2), 0.3))


def blade_swing():
    return whoosh(0.13, 2200, 6500, 26, 0.4, 2.5)


def shot():
    crack = shaped(highpass(noise(0.04, 27), 2500), 0.0002, 3)
    body = shaped(tone("sine", 220, 70, 0.12, 0.5), 0.0005, 3)
    tail = shaped(lowpass(noise(0.25, 28), 1500), 0.005, 2.5)
    return mix(crack, gain(body, 0.7), (0.01, gain(tail, 0.3)))


def blunderbuss():
    crack = shaped(highpass(noise(0.06, 29), 1500), 0.0003, 3)
    boom = shaped(tone("sine", 95, 38, 0.4, 0.5), 0.001, 2.2)
    rumble = shaped(lowpass(noise(0.55, 30), sweep(2500, 300, frames(0.55))), 0.002, 2)
    return mix(crack, gain(boom, 0.9), gain(rumble, 0.6))


def bow_shot():
    twang = shaped(lowpass(tone("saw", 196, 190, 0.18), 1800), 0.001, 3)
    return mix(gain(twang, 0.6), (0.02, gain(whoosh(0.16, 1500, 4500, 31, 0.3), 0.7)))


def energy_arrow():
    zap = shaped(ring(tone("sine", 700, 2200, 0.3, 0.7), 90), 0.003, 1.8)
    return mix(gain(bow_shot(), 0.7), (0.02, gain(zap, 0.5)))


def volley():
    return mix(*[(i * 0.05, gain(whoosh(0.18, 1400 + 150 * i, 4200, 32 + i, 0.3), 0.8 - 0.08 * i)) for i in range(5)])


def throw():
    n = whoosh(0.36, 700, 2600, 37, 0.5)
    return [v * (0.6 + 0.4 * math.sin(2 * math.pi * 17 * i / 44100)) for i, v in enumerate(n)]


def mortar_launch():
    thump = shaped(tone("sine", 170, 55, 0.2, 0.6), 0.001, 2.5)
    puff = shaped(lowpass(noise(0.25, 38), 1100), 0.003, 2.2)
    return mix(gain(thump, 0.9), gain(puff, 0.6))


# --- skills ------------------------------------------------------------------------------------


def dash():
    return mix(whoosh(0.26, 600, 5000, 39, 0.35, 3.0), gain(whoosh(0.2, 200, 900, 40, 0.5), 0.4))


def power_up():
    rise = shaped(tone("saw", 220, 880, 0.45, 0.8), 0.02, 1.4)
    sparkle = arpeggio([1047, 1319, 1568, 2093], 0.06, "triangle", 0.3)
    return mix(gain(lowpass(rise, 2500), 0.5), (0.2, gain(sparkle, 0.5)))


def fireball():
    n = noise(0.45, 41)
    roar = lowpass(highpass(n, 120), sweep(600, 2400, len(n), 0.5))
    rnd = random.Random(42)
    crackle = [(rnd.random() < 0.004) * rnd.uniform(-1, 1) for _ in range(len(n))]
    return shaped(mix(gain(roar, 0.9), gain(highpass(crackle, 1500), 0.8)), 0.03, 1.6)


def blink():
    up = shaped(ring(tone("sine", 300, 2600, 0.12, 0.6), 45), 0.002, 0.8)
    down = shaped(tone("triangle", 2600, 700, 0.18), 0.001, 2)
    return mix(gain(up, 0.6), (0.1, gain(down, 0.5)), gain(whoosh(0.25, 1500, 5000, 43), 0.3))


def missile():
    pew = shaped(tone("triangle", 1900, 700, 0.15), 0.001, 2)
    return mix(gain(pew, 0.6), gain(whoosh(0.16, 2000, 5000, 44), 0.4))


def rock_spikes():
    parts = [(0.0, gain(shaped(tone("sine", 90, 40, 0.3, 0.5), 0.001, 2), 0.8))]
    for i in range(5):
        parts.append((i * 0.055, gain(shaped(bandpass(noise(0.09, 45 + i), 250, 1800), 0.001, 3), 0.9 - 0.1 * i)))
    return mix(*parts)


def slam():
    boom = shaped(tone("sine", 85, 32, 0.55, 0.5), 0.001, 2)
    burst = shaped(lowpass(noise(0.35, 50), sweep(3000, 200, frames(0.35))), 0.001, 2.5)
    return mix(gain(boom, 1.0), gain(burst, 0.7), (0.05, gain(explosion_debris(), 0.35)))


def war_cry():
    n = frames(0.85)
    f = [150 + 40 * math.sin(math.pi * i / n) + 6 * math.sin(2 * math.pi * 5.5 * i / 44100) for i in range(n)]
    voice = ring(osc("saw", f), 31)
    formants = mix(bandpass(voice, 600, 900), gain(bandpass(voice, 1100, 1500), 0.6))
    return shaped(formants, 0.06, 1.2, 0.3)


# --- the world -----------------------------------------------------------------------------------


def mob_death():
    groan = shaped(lowpass(tone("saw", 260, 70, 0.32, 0.7), 900), 0.005, 1.6)
    poof = shaped(lowpass(noise(0.3, 51), 1200), 0.002, 2.2)
    return mix(gain(groan, 0.6), gain(poof, 0.7))


def boss_death():
    growl = shaped(lowpass(ring(tone("saw", 140, 40, 1.6, 0.7), 23), 1200), 0.01, 1.5)
    return mix(gain(explosion(), 0.9), gain(growl, 0.6), (0.35, gain(explosion(), 0.5)))


def launch_pad():
    f0 = frames(0.35)
    wobble = [200 + 500 * (i / f0) ** 0.5 + 40 * math.sin(2 * math.pi * 22 * i / 44100) for i in range(f0)]
    return mix(shaped(osc("sine", wobble), 0.002, 1.6), gain(whoosh(0.25, 500, 2000, 52), 0.4))


def player_level_up():
    return arpeggio([523, 659, 784, 1047, 1319], 0.07, "square", 0.3, 3500)


def enemy_level_up():
    return arpeggio([330, 311, 262, 196], 0.09, "saw", 0.3, 1800)


EFFECTS = {
    "AltarStart": altar_start, "BeholderLaser": beholder_laser, "BrassCrown": brass_crown,
    "ChestOpen": chest_open, "CrowTotem": crow_totem, "DeathMaskofKings": death_mask, "Dodge": dodge,
    "DustPickup": dust_pickup, "EnemyLevelUp": enemy_level_up, "Explosion": explosion,
    "ExplosionDebris": explosion_debris, "FieldRations": field_rations, "Firestorm": firestorm,
    "FlameLash": flame_lash, "Hit": hit, "ItemPickup": item_pickup, "Laser": laser, "Lightning": lightning,
    "MeteoriteActivation": meteorite_activation, "PlayerLevelUp": player_level_up, "Pool": pool,
    "PowderChargedBoot": powder_charged_boot, "PreservingOil": preserving_oil, "Purchase": purchase,
    "RighteousFury": righteous_fury, "RustyFlintlock": rusty_flintlock, "Shrine": shrine, "Unlock": unlock,
    "Whirlwind": whirlwind,
    "Jump": jump, "Land": land, "Footstep": footstep,
    "SwordSwing": sword_swing, "HeavySwing": heavy_swing, "BladeSwing": blade_swing, "Shot": shot,
    "Blunderbuss": blunderbuss, "BowShot": bow_shot, "EnergyArrow": energy_arrow, "Volley": volley,
    "Throw": throw, "MortarLaunch": mortar_launch, "Dash": dash, "PowerUp": power_up, "Fireball": fireball,
    "Blink": blink, "Missile": missile, "RockSpikes": rock_spikes, "Slam": slam, "WarCry": war_cry,
    "MobDeath": mob_death, "BossDeath": boss_death, "LaunchPad": launch_pad,
}


# --- mobs and bosses -----------------------------------------------------------------------------
# A wind-up is the tell heard as an attack starts, so the player can react: each
# family of mobs has its own voice.  Strikes and launches are lower and rougher
# than the heroes' own, so a mob's blow is never taken for one's own.


def vibrato(f0, f1, seconds, rate, depth):
    n = frames(seconds)
    return [f0 + (f1 - f0) * i / n + depth * math.sin(2 * math.pi * rate * i / 44100) for i in range(n)]


def growl_windup():
    voice = ring(osc("saw", vibrato(85, 120, 0.32, 9, 6)), 31)
    return shaped(bandpass(voice, 180, 1300), 0.05, 1.4, 0.08)


def buzz_windup():
    wings = osc("saw", vibrato(190, 330, 0.3, 28, 12))
    return shaped(bandpass(wings, 300, 3200), 0.04, 1.2, 0.1)


def charge_windup():
    hum = osc("sine", vibrato(260, 1100, 0.34, 14, 20))
    fifth = osc("triangle", vibrato(390, 1650, 0.34, 14, 30))
    rise = env(frames(0.34), 0.28, 3)
    return [(a + 0.4 * b) * e for a, b, e in zip(hum, fifth, rise)]


def wail_windup():
    voice = osc("triangle", vibrato(480, 720, 0.42, 6, 18))
    breath = lowpass(highpass(noise(0.42, 60), 900), 3000)
    formant = mix(bandpass(voice, 500, 1400), gain(breath, 0.25))
    return shaped(formant, 0.12, 1.5, 0.1)


def screech_windup():
    cry = ring(tone("saw", 1500, 850, 0.3, 0.7), 230)
    return shaped(bandpass(cry, 700, 4200), 0.01, 1.3)


def boss_windup():
    rumble = shaped(lowpass(noise(0.6, 61), sweep(150, 700, frames(0.6))), 0.3, 1.2, 0.15)
    drone = shaped(lowpass(tone("saw", 45, 70, 0.6), 500), 0.25, 1.2, 0.2)
    return mix(gain(rumble, 0.8), gain(drone, 0.7))


def boss_roar():
    n = frames(0.95)
    f = [75 + 35 * math.sin(math.pi * i / n) + 4 * math.sin(2 * math.pi * 7 * i / 44100) for i in range(n)]
    voice = ring(osc("saw", f), 23)
    formants = mix(bandpass(voice, 250, 700), gain(bandpass(voice, 900, 1600), 0.5))
    grit = lowpass(noise(0.95, 62), 1200)
    return shaped(mix(formants, gain(grit, 0.15)), 0.08, 1.3, 0.35)


def queen_shriek():
    wings = osc("saw", vibrato(420, 300, 0.6, 34, 25))
    cry = ring(tone("square", 1100, 1600, 0.6), 71)
    return shaped(mix(bandpass(wings, 300, 2500), gain(bandpass(cry, 900, 3500), 0.4)), 0.05, 1.5, 0.2)


def arcane_charge():
    voices = [osc("sine", vibrato(f, f * 2, 0.7, 5, f * 0.02)) for f in (196, 294, 392)]
    shimmer = ring(tone("triangle", 1568, 3136, 0.7), 11)
    rise = env(frames(0.7), 0.55, 4)
    return [(a + b + c) / 3 * e + 0.15 * sh * e for a, b, c, sh, e in zip(*voices, shimmer, rise)]


def keeper_charge():
    hum = ring(tone("saw", 70, 140, 0.65), 9)
    return mix(gain(shaped(lowpass(hum, sweep(300, 2500, frames(0.65))), 0.5, 3), 0.8),
               gain(charge_windup(), 0.3))


def amber_rumble():
    ground = shaped(lowpass(noise(0.8, 63), 260), 0.45, 2.5)
    cracks = [(0.2 + i * 0.13, gain(shaped(bandpass(noise(0.04, 64 + i), 900, 4000), 0.0005, 3), 0.3 + 0.1 * i))
              for i in range(4)]
    return mix(gain(ground, 1.0), *cracks)


def bite():
    snap = shaped(bandpass(noise(0.04, 65), 1200, 5000), 0.0005, 3)
    jaw = shaped(tone("sine", 240, 110, 0.08, 0.6), 0.001, 3)
    crunch = shaped(bandpass(crush(noise(0.07, 66), 3), 500, 2500), 0.001, 2.5)
    return mix(gain(snap, 0.8), gain(jaw, 0.7), (0.035, gain(snap, 0.6)), (0.04, gain(crunch, 0.5)))


def mob_swing():
    return mix(whoosh(0.24, 380, 1900, 67, 0.45, 1.8), gain(shaped(tone("sine", 120, 90, 0.15), 0.02, 2), 0.15))


def mob_heavy_swing():
    return mix(whoosh(0.42, 180, 1000, 68, 0.5, 1.4), gain(shaped(tone("sine", 60, 45, 0.35), 0.06, 2), 0.35))


def ghost_slash():
    cut = whoosh(0.3, 700, 3000, 69, 0.4, 2.0)
    return mix(gain(ring(cut, 330), 0.6), gain(cut, 0.5))


def stomp():
    boom = shaped(tone("sine", 62, 24, 0.75, 0.4), 0.002, 1.8)
    dirt = shaped(lowpass(noise(0.5, 70), sweep(1800, 150, frames(0.5))), 0.002, 2.5)
    return mix(gain(boom, 1.0), gain(dirt, 0.7), (0.06, gain(explosion_debris(), 0.25)))


def axe_throw():
    spin = whoosh(0.38, 300, 1400, 71, 0.5, 1.6)
    return [v * (0.5 + 0.5 * abs(math.sin(2 * math.pi * 11 * i / 44100))) for i, v in enumerate(spin)]


def spit():
    blob = shaped(tone("sine", 420, 140, 0.14, 0.6), 0.002, 2.5)
    wet = shaped(bandpass(noise(0.16, 72), 400, 2200), 0.002, 2.2)
    return mix(gain(blob, 0.8), gain(wet, 0.6))


def acid_splash():
    wet = shaped(lowpass(noise(0.3, 73), sweep(3000, 400, frames(0.3))), 0.001, 2.2)
    rnd = random.Random(74)
    bubbles = [(0.05 + 0.04 * i, gain(shaped(tone("sine", f, f * 1.6, 0.04), 0.002, 2), 0.4))
               for i, f in enumerate(rnd.uniform(500, 1100) for _ in range(5))]
    return mix(gain(wet, 0.9), *bubbles)


def sting():
    zip_ = shaped(tone("triangle", 3200, 1400, 0.09), 0.001, 2)
    return mix(gain(zip_, 0.6), gain(whoosh(0.1, 2500, 6000, 75, 0.3), 0.5))


def wasp_release():
    wings = osc("saw", vibrato(260, 420, 0.32, 31, 20))
    return mix(gain(shaped(bandpass(wings, 400, 3000), 0.01, 1.6), 0.7), gain(whoosh(0.2, 1500, 4000, 76, 0.3), 0.4))


def zap_bolt():
    zap = shaped(tone("square", 900, 280, 0.2, 0.5), 0.001, 1.6)
    return lowpass(ring(zap, 120), 4500)


def orb_launch():
    wobble = shaped(osc("sine", vibrato(200, 620, 0.36, 18, 40)), 0.01, 1.5)
    return mix(gain(wobble, 0.8), gain(whoosh(0.3, 600, 2500, 77, 0.4), 0.4))


def bolt_impact():
    pop = shaped(tone("sine", 900, 180, 0.14, 0.5), 0.0005, 2.5)
    fizz = shaped(highpass(noise(0.1, 78), 2500), 0.0005, 3)
    return mix(gain(pop, 0.7), gain(fizz, 0.4))


def witch_fire():
    n = noise(0.45, 79)
    flame = lowpass(highpass(n, 200), sweep(500, 2800, len(n), 0.6))
    eerie = shaped(osc("triangle", vibrato(660, 440, 0.45, 7, 20)), 0.02, 1.5)
    return shaped(mix(gain(flame, 0.8), gain(eerie, 0.3)), 0.03, 1.5)


def quill_burst():
    parts = []
    for i in range(6):
        tick = shaped(bandpass(noise(0.05, 80 + i), 1200, 6000), 0.0005, 3)
        parts.append((i * 0.04, gain(tick, 0.9 - 0.1 * i)))
    parts.append(gain(shaped(tone("sine", 130, 60, 0.2), 0.001, 2.5), 0.6))
    return mix(*parts)


def mud_throw():
    heave = whoosh(0.4, 200, 900, 86, 0.5, 1.4)
    grunt = shaped(lowpass(tone("saw", 90, 70, 0.25), 600), 0.02, 2)
    return mix(heave, gain(grunt, 0.4))


def mud_splat():
    splat = shaped(lowpass(noise(0.3, 87), sweep(1500, 200, frames(0.3))), 0.001, 2.5)
    thud = shaped(tone("sine", 95, 45, 0.2, 0.6), 0.001, 2.5)
    return mix(gain(splat, 0.9), gain(thud, 0.8))


def ice_shard():
    glass = [shaped(tone("sine", f, f * 0.98, 0.35), 0.001, 3) for f in (2350, 3710, 5230)]
    hiss = whoosh(0.2, 3000, 7000, 88, 0.3, 2.5)
    return mix(gain(glass[0], 0.5), gain(glass[1], 0.3), gain(glass[2], 0.2), gain(hiss, 0.5))


def blizzard():
    n = noise(1.2, 89)
    howl = [900 + 700 * math.sin(2 * math.pi * 1.3 * i / 44100) for i in range(len(n))]
    wind = lowpass(highpass(n, [c / 2 for c in howl]), howl)
    return shaped(mix(wind, gain(ice_shard(), 0.3)), 0.25, 1.6, 0.4)


def petal_burst():
    flutter = mix(*[(i * 0.05, gain(whoosh(0.12, 2000 + 300 * i, 5000, 90 + i, 0.4), 0.6)) for i in range(3)])
    chime = shaped(tone("sine", 1760, 1760, 0.3), 0.002, 2.5)
    return mix(flutter, gain(chime, 0.25))


def spore_launch():
    puff = shaped(lowpass(noise(0.22, 94), 1400), 0.003, 2.2)
    pop = shaped(tone("sine", 280, 620, 0.08), 0.001, 2)
    return mix(gain(puff, 0.8), gain(pop, 0.6))


def azul_slash():
    cut = whoosh(0.28, 1200, 5500, 95, 0.35, 2.5)
    ring_ = shaped(ring(tone("sine", 1320, 1250, 0.4), 5), 0.005, 2.5)
    return mix(cut, gain(ring_, 0.3))


def azul_cross():
    chord = [shaped(tone("saw", f, f, 0.8), 0.01, 1.6) for f in (220, 277, 330)]
    burst = shaped(highpass(noise(0.25, 96), 1800), 0.001, 2)
    return mix(gain(lowpass(mix(*chord), 2500), 0.5), (0.05, gain(burst, 0.6)), (0.05, gain(zap_bolt(), 0.5)))


def mob_teleport():
    down = shaped(ring(tone("sine", 2200, 300, 0.28, 0.6), 40), 0.01, 1.4)
    return mix(gain(down, 0.6), gain(whoosh(0.28, 4000, 800, 97, 0.5), 0.4))


# --- fields that burn for seconds: loops, each heard for as long as it lasts --------------


def tremolo(x, rate, depth):
    return [v * (1 - depth + depth * (0.5 + 0.5 * math.sin(2 * math.pi * rate * i / 44100))) for i, v in enumerate(x)]


def cleansing_field():
    """A bright, holy hum: a sustained chord that breathes, with a glassy sparkle over it."""
    seconds = 2.25
    chord = mix(*[gain(tone("sine", f, f, seconds), g) for f, g in ((440, 0.5), (554, 0.35), (659, 0.35), (880, 0.2))])
    sparkle = bandpass(noise(seconds, 120), 5000, 9000)
    glitter = [v * (0.5 + 0.5 * math.sin(2 * math.pi * 8 * i / 44100)) ** 4 for i, v in enumerate(sparkle)]
    return seamless(mix(tremolo(chord, 2, 0.35), gain(glitter, 0.5)))


def snowstorm_wind():
    """A storm's wind: noise howling through a band that rises and falls, with gusts."""
    seconds = 3.25
    n = noise(seconds, 121)
    howl = [700 + 500 * math.sin(2 * math.pi * 0.5 * i / 44100) + 200 * math.sin(2 * math.pi * 1.5 * i / 44100)
            for i in range(len(n))]
    wind = lowpass(highpass(n, [c / 2 for c in howl]), howl)
    hiss = highpass(noise(seconds, 122), 4000)
    return seamless(mix(tremolo(wind, 1, 0.4), gain(tremolo(hiss, 2, 0.6), 0.15)))


def fire_burn():
    """A field of fire: a low roar with crackles scattered through it."""
    seconds = 2.25
    roar = lowpass(highpass(noise(seconds, 123), 80), 700)
    rnd = random.Random(124)
    crackles = [(rnd.uniform(0, seconds - 0.05), gain(shaped(bandpass(noise(0.03, 125 + i), 1500, 6000), 0.0005, 3),
                                                     rnd.uniform(0.3, 0.8))) for i in range(22)]
    body = mix(gain(tremolo(roar, 3, 0.3), 1.6), *crackles)
    return seamless(body[:frames(seconds)])


LOOPS = {"CleansingField": cleansing_field, "SnowstormWind": snowstorm_wind, "FireBurn": fire_burn}


MOB_EFFECTS = {
    "GrowlWindup": growl_windup, "BuzzWindup": buzz_windup, "ChargeWindup": charge_windup,
    "WailWindup": wail_windup, "ScreechWindup": screech_windup, "BossWindup": boss_windup,
    "BossRoar": boss_roar, "QueenShriek": queen_shriek, "ArcaneCharge": arcane_charge,
    "KeeperCharge": keeper_charge, "AmberRumble": amber_rumble,
    "Bite": bite, "MobSwing": mob_swing, "MobHeavySwing": mob_heavy_swing, "GhostSlash": ghost_slash,
    "Stomp": stomp, "AxeThrow": axe_throw, "Spit": spit, "AcidSplash": acid_splash, "Sting": sting,
    "WaspRelease": wasp_release, "ZapBolt": zap_bolt, "OrbLaunch": orb_launch, "BoltImpact": bolt_impact,
    "WitchFire": witch_fire, "QuillBurst": quill_burst, "MudThrow": mud_throw, "MudSplat": mud_splat,
    "IceShard": ice_shard, "Blizzard": blizzard, "PetalBurst": petal_burst, "SporeLaunch": spore_launch,
    "AzulSlash": azul_slash, "AzulCross": azul_cross, "MobTeleport": mob_teleport,
}
EFFECTS.update(MOB_EFFECTS)
EFFECTS.update(LOOPS)

# Peak of a sound's file where it is not the usual -1 dBFS: the hit is heard at
# every blow of every fight, so it sits under the swings and shots around it.
PEAKS = {"Hit": 0.5}


def render(name):
    return normalize(EFFECTS[name](), PEAKS.get(name, 0.89))
