#!/usr/bin/env python3
"""Writes the story gameplay scenes and the enemy templates under content/.

    python3 scripts/gen_gameplay_scenes.py

Four scenes, content/scenes/GamePlay_Env_1.json .. GamePlay_Env_4.json, one per story
environment, each with the layouts of all its levels (only the chosen one is switched on by the
mission manager), the start-of-mission panels and the mission timer under "Canvas", the
gameplay UI (HUD, pause and result screens), the victory celebration, the player and the
mission's managers; and the templates of the enemies (ids 0..6 of the mission manager's list)
with what they leave behind. The player, the gameplay UI, the celebration, the timers and the
objective text are the templates PlayerRig, GameplayUI, VictoryCelebration, MissionTimers and
MissionObjective, copied into every scene with their ids prefixed ("rig_", "ui_", "cel_",
"timers_", "objective_"), so that the scene's fields can point into them and they into each
other.

The scene has one HUD, the gameplay UI's: the mission manager's counters, headshot mark and
radio call are its objects, the kill feed sits in it, and the player's controller drives its
crosshair (the rig's own crosshair is left out). The player's health stays on the rig and goes
with the rest of the HUD when a screen opens.

Every level is a walled yard of static boxes (the navigation mesh is built from them) with
cover, the player's start at one end and the spawners at the other: a few that spawn a while
after the enemies wake, one of them a dog, and one or two that wait for a number of kills. A
level's enemy total is the number of its spawners.
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")

ENEMY_LAYER = 14
ENEMY_TEMPLATES = ["Enemy_Pistol", "Enemy_Shotgun", "Enemy_Assault", "Enemy_Boss", "Enemy_Rifle", "Enemy_Dog",
                   "Enemy_Carton"]
CUTSCENE_LEVELS = {1: 0, 2: 1, 5: 2, 10: 2, 14: 2}
CUTSCENE_SECONDS = 5
CUTSCENE_SUBTITLES = [
    "Command: a terrorist cell holds the old depot. Clear it before they scatter.",
    "Command: they fell back to the yard. Same drill, soldier: nobody walks out.",
    "Command: supply drops are coming down on their side. Take out every one of them.",
]
BRIEFING = "Press Start when you are ready."

# (scene, environment index, number of levels, gameplay content spawner)
ENVIRONMENTS = [
    ("GamePlay_Env_1", 0, 14, "GameSpwanerScript"),
    ("GamePlay_Env_2", 1, 3, "GameDataSpanerScript"),
    ("GamePlay_Env_3", 2, 3, "GameDataSpanerScript"),
    ("GamePlay_Env_4", 3, 3, "GameDataSpanerScript"),
]
# The scripted ending: environment 0, level 10 ends at a spot revealed once its enemies are dead.
SCRIPTED_ENDING = (0, 10)


def ref(object_id, component=None):
    out = {"ref": object_id}
    if component:
        out["component"] = component
    return out


def template(name):
    return {"template": name}


def call(target, component, method, arg=None):
    out = {"target": target, "component": component, "method": method}
    if arg is not None:
        out["arg"] = arg
    return out


def static_box(name, position, size, rotation=None):
    box = {"name": name, "static": True, "position": position,
           "components": [{"type": "BoxCollider", "size": size}]}
    if rotation:
        box["rotation"] = rotation
    return box


def write_json(relative, data):
    path = os.path.join(CONTENT, relative)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# --- templates ---------------------------------------------------------------------------


def soldier(name, health, fire_interval, fire_range, bullet, speed):
    """An enemy soldier: brain, health, a head to aim for, a gun that falls at its death, the
    health bar and the points where its coin burst and death effect appear."""
    return {"object": {
        "id": "soldier", "name": name, "layer": ENEMY_LAYER,
        "components": [
            {"type": "CapsuleCollider", "center": [0, 0.75, 0], "radius": 0.4, "height": 1.5},
            {"type": "NavMeshAgent", "speed": speed, "stoppingDistance": 0.5},
            {"type": "AiBrain", "fireRange": fire_range, "fireInterval": fire_interval, "inaccuracy": 1.5,
             "sightRange": 40, "bullet": template(bullet), "muzzle": ref("muzzle", "Transform")},
            {"type": "AiHealth", "health": health, "bodyRemoveDelay": 5},
            {"type": "EnemyWrapperScript", "HBCanvas": ref("healthBarCanvas"), "hBar": ref("healthBar"),
             "coinExplosion": template("CoinBurst"), "coinSpawnPoint": ref("coinPoint", "Transform"),
             "EffectExplosion": [template("DeathBlast"), template("DeathSmoke")],
             "effectSpawnPoint": ref("effectPoint", "Transform"), "enemyWeapon": ref("gun"),
             "Enemy": ref("body")},
        ],
        "children": [
            {"id": "body", "name": "Body", "layer": ENEMY_LAYER, "children": [
                {"name": "Head", "tag": "Headshot", "layer": ENEMY_LAYER, "position": [0, 1.72, 0],
                 "components": [{"type": "SphereCollider", "radius": 0.25}, {"type": "AiHitZone", "multiplier": 2}]},
            ]},
            {"id": "gun", "name": "Gun", "layer": ENEMY_LAYER, "position": [0.3, 1.1, 0.45],
             "components": [{"type": "BoxCollider", "size": [0.08, 0.15, 0.5]},
                            {"type": "Rigidbody", "isKinematic": True, "mass": 3}]},
            {"id": "muzzle", "name": "Muzzle", "position": [0.3, 1.35, 0.8]},
            {"id": "healthBarCanvas", "name": "HBCanvas", "active": False, "position": [0, 2.2, 0],
             "components": [{"type": "Canvas"}],
             "children": [{"id": "healthBar", "name": "Bar",
                           "components": [{"type": "Image", "color": [0.85, 0.1, 0.1, 1]}]}]},
            {"id": "coinPoint", "name": "CoinPoint", "position": [0, 0.5, 0]},
            {"id": "effectPoint", "name": "EffectPoint", "position": [0, 1, 0]},
        ],
    }}


def write_templates():
    soldiers = [
        ("Enemy_Pistol", 150, 0.9, 14, "EnemyBullet", 3.5),
        ("Enemy_Shotgun", 180, 1.2, 9, "EnemyHeavyBullet", 3.5),
        ("Enemy_Assault", 200, 0.6, 18, "EnemyBullet", 3.5),
        ("Enemy_Boss", 600, 0.5, 20, "EnemyHeavyBullet", 2.5),
        ("Enemy_Rifle", 160, 1.4, 28, "EnemyHeavyBullet", 3),
    ]
    for name, health, interval, fire_range, bullet, speed in soldiers:
        write_json("templates/%s.json" % name, soldier(name, health, interval, fire_range, bullet, speed))
    write_json("templates/Enemy_Dog.json", {"object": {
        "name": "Enemy_Dog", "layer": ENEMY_LAYER,
        "components": [
            {"type": "CapsuleCollider", "center": [0, 0.45, 0], "radius": 0.35, "height": 0.9},
            {"type": "NavMeshAgent", "speed": 6, "acceleration": 12, "stoppingDistance": 1.2},
            {"type": "CreatureDamage", "health": 90, "_dogdeath": template("DogDeath"), "biteDamage": 30,
             "biteInterval": 1},
        ]}})
    # The explosive carton stays a plain object here; its blast and surprise come with the
    # destructibles.
    write_json("templates/Enemy_Carton.json", {"object": {
        "name": "Enemy_Carton", "tag": "Carton",
        "components": [{"type": "BoxCollider", "center": [0, 0.4, 0], "size": [0.8, 0.8, 0.8]}]}})
    write_json("templates/EnemyBullet.json", {"object": {
        "name": "EnemyBullet", "components": [{"type": "AiBullet", "speed": 70, "damage": 30}]}})
    write_json("templates/EnemyHeavyBullet.json", {"object": {
        "name": "EnemyHeavyBullet", "components": [{"type": "AiBullet", "speed": 60, "damage": 45}]}})
    write_json("templates/CoinBurst.json", {"object": {"name": "CoinBurst"}})
    write_json("templates/DeathBlast.json", {"object": {
        "name": "DeathBlast", "components": [{"type": "DestroyBlastEnemies", "radius": 3, "power": 6}]}})
    write_json("templates/DeathSmoke.json", {"object": {
        "name": "DeathSmoke", "components": [{"type": "DestroyBlastEnemies", "radius": 1.5, "power": 2}]}})
    write_json("templates/DogDeath.json", {"object": {"name": "DogDeath"}})
    write_json("templates/GamePlayData.json", {"object": {
        "name": "GamePlayData", "children": [{"name": "Pickups"}, {"name": "Ambience"}]}})


# --- templates copied into the scenes ------------------------------------------------------


def load_template(name):
    with open(os.path.join(CONTENT, "templates", name + ".json"), encoding="utf-8") as f:
        return json.load(f)["object"]


def find(tree, object_id):
    """The object of `tree` with id `object_id`."""
    if tree.get("id") == object_id:
        return tree
    for child in tree.get("children", []):
        found = find(child, object_id)
        if found:
            return found
    return None


def component(tree, object_id, type_name):
    return next(c for c in find(tree, object_id)["components"] if c["type"] == type_name)


def prefixed(tree, prefix):
    """The object tree with every id, reference and binding target renamed into `prefix`."""
    tree = copy.deepcopy(tree)

    def walk(value):
        if isinstance(value, dict):
            for key in ("id", "ref", "target"):
                if isinstance(value.get(key), str):
                    value[key] = prefix + value[key]
            for item in value.values():
                walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    walk(tree)
    return tree


# --- the player ----------------------------------------------------------------------------


PLAYER = "rig_player"
PLAYER_HUD = "rig_hud"
PLAYER_CAMERA = "rig_camera"


def player_object():
    """The player rig without its own crosshair: its controller drives the gameplay UI's."""
    rig = prefixed(load_template("PlayerRig"), "rig_")
    hud = find(rig, PLAYER_HUD)
    hud["children"] = [c for c in hud["children"] if c["id"] != "rig_crosshair"]
    component(rig, PLAYER, "playercontroller")["crossHair"] = ref("ui_crossHair", "Animator")
    return rig


# --- the gameplay UI, the celebration, timers and objective ----------------------------------


def kill_feed():
    rows = []
    for r in range(3):
        rows.append({"id": "killRow%d" % r, "name": "Row_%d" % r, "active": False, "children": [
            {"id": "killBy%d" % r, "name": "KillBy", "components": [{"type": "Text"}]},
            {"id": "killPerson%d" % r, "name": "KillPerson", "components": [{"type": "Text"}]},
            {"id": "killGun%d" % r, "name": "Gun", "components": [{"type": "Image"}]},
        ]})
    return {"name": "KillFeed", "components": [{
        "type": "KillGuiHandler", "killHolder": [ref("killRow%d" % r) for r in range(3)],
        "killBy": [ref("killBy%d" % r, "Text") for r in range(3)],
        "killPerson": [ref("killPerson%d" % r, "Text") for r in range(3)],
        "gunsVectorImage": [ref("killGun%d" % r, "Image") for r in range(3)]}], "children": rows}


def volume_sliders():
    """The music and effects volumes, on the pause screen beside the sensitivity."""
    return [
        {"id": "musicSlider", "name": "MusicSlider", "components": [{"type": "Slider", "value": 0.6,
         "onValueChanged": [call("gameManager", "GameManagerScript", "SetMusic")]}]},
        {"id": "soundSlider", "name": "SoundSlider", "components": [{"type": "Slider", "value": 0.5,
         "onValueChanged": [call("gameManager", "GameManagerScript", "SetSound")]}]},
    ]


def gameplay_ui():
    """The gameplay UI. Its HUD comes up with the gameplay content (the content spawner shows it),
    so it stays off through the cut-scene and the briefing."""
    ui = prefixed(load_template("GameplayUI"), "ui_")
    hud = find(ui, "ui_hud")
    hud["active"] = False
    hud["children"].append(kill_feed())
    find(ui, "ui_pauseScreen")["children"].extend(volume_sliders())
    component(ui, "ui_gameplayUI", "UIManagerScript")["otherUI"].append(ref(PLAYER_HUD))
    return ui


def victory_celebration():
    """The celebration of base-clearing levels: the dance hides the first-person rig and takes its
    look away, and the victory tag opens the UI's mission-complete screen."""
    celebration = prefixed(load_template("VictoryCelebration"), "cel_")
    component(celebration, "cel_victory", "PLayerEndDanceHandlerScript")["objToDisable"] = [ref(PLAYER)]
    component(celebration, "cel_dancer", "PlayerDanceManagerScript")["playerCamScript"] = ref(
        PLAYER_CAMERA, "LookController")
    component(celebration, "cel_victoryTag", "VictorySoloTagHandlerScript")["missionCompleteScreen"] = ref(
        "ui_missionCompleteScreen")
    return celebration


# --- levels --------------------------------------------------------------------------------


def spawner(index, position, yaw, **fields):
    return {"name": "Spawner_%d" % (index + 1), "position": position, "rotation": [0, yaw, 0],
            "components": [dict({"type": "EnemySpawner"}, **fields)]}


# The soldier types of the time-based spawners, in turn; the random spawner gives a pistol or
# a shotgun soldier.
SOLDIER_FLAGS = [{"isPistol": True}, {"isShotgun": True, "isWander": True, "isSearch": False},
                 {"isAssault": True}, {"isRandom": True}, {"isRifle": True, "isPatrol": True}]


def level_spawners(env, number):
    """The spawners of a level: timed soldiers and a dog, then the kill-based ones."""
    i = number - 1
    timed = 3 + (i + env) % 3
    kill_based = 1 + i % 2
    spawners = []
    for k in range(timed):
        x = -9 + k * (18 / max(timed - 1, 1))
        position = [round(x, 2), 0, 14 - (k % 2) * 3]
        if k == 1:
            flags = {"isDog": True}
        else:
            flags = dict(SOLDIER_FLAGS[(k + i + env) % len(SOLDIER_FLAGS)])
        spawners.append(spawner(k, position, 180, spawnTime=1.5 * k, **flags))
    for k in range(kill_based):
        flags = {"isBoss": True} if (number >= 8 and k == kill_based - 1) else {"isAssault": True}
        position = [6 - 12 * k, 0, 18]
        spawners.append(spawner(timed + k, position, 180, isKillBaseEnabler=True,
                                spawnAfterNoOfKills=2 * (k + 1), spawnTime=1, **flags))
    return spawners


def level_geometry(env, number):
    """Ground, walls round a 42 x 50 yard, low cover across the middle and a stack of crates
    to one side, moving about from level to level."""
    boxes = [
        static_box("Ground", [0, -0.5, 0], [44, 1, 52]),
        static_box("WallNorth", [0, 2, 25], [44, 4, 1]),
        static_box("WallSouth", [0, 2, -25], [44, 4, 1]),
        static_box("WallEast", [21.5, 2, 0], [1, 4, 52]),
        static_box("WallWest", [-21.5, 2, 0], [1, 4, 52]),
    ]
    for k in range(3):
        x = -12 + 12 * k + ((number + env + k) % 3 - 1) * 2
        z = 4 + ((number * 3 + k) % 4)
        boxes.append(static_box("Cover_%d" % (k + 1), [x, 0.6, z], [2.5, 1.2, 1]))
    side = 1 if number % 2 else -1
    boxes.append(static_box("Crates", [side * (13 + number % 3 * 2), 1, -6], [2, 2, 2], [0, 15 * (number % 4), 0]))
    return boxes


def scripted_ending(prefix):
    """The spot that ends the level: revealed once every enemy is dead; the chief talks when the
    player walks in, and the end of the talk asks for the mission-complete screen."""
    spot = prefix + "endSpot"
    chief = prefix + "chief"
    return {
        "id": spot, "name": "EndSpot", "active": False, "position": [0, 0, 20],
        "components": [
            {"type": "BoxCollider", "center": [0, 1, 0], "size": [4, 2, 3], "isTrigger": True},
            {"type": "Env_1Level10EndDetectorScript", "policeChiefAnimator": ref(chief, "Animator"),
             "effect": ref(prefix + "endMarker"), "cutSceneData": [ref(prefix + "chiefTalk")]},
        ],
        "children": [
            {"id": prefix + "endMarker", "name": "Marker"},
            {"id": chief, "name": "PoliceChief", "position": [0, 0, 3],
             "components": [{"type": "Animator", "events": [
                 {"when": "isTalk", "delay": 4, "call": call(spot, "Env_1Level10EndDetectorScript",
                                                            "TriggerMissionCompleteScreen")}]}]},
            {"id": prefix + "chiefTalk", "name": "ChiefTalk", "active": False},
        ],
    }


def level(env, number):
    prefix = "l%d_" % number
    has_cutscene = number in CUTSCENE_LEVELS
    scripted = (env, number) == SCRIPTED_ENDING
    spawners = level_spawners(env, number)
    reveal = scripted_ending(prefix) if scripted else {
        "id": prefix + "extraction", "name": "ExtractionFlare", "active": False, "position": [0, 0, 20]}
    handler = {"type": "LevelHandlerScript", "fpsPlayerPos": ref(prefix + "start", "Transform"),
               "objToEnableOnAllKills": [ref(reveal["id"])],
               "objDisableOnStart": [ref(prefix + "decoy")], "objEnableOnStart": [ref(prefix + "lights")],
               # Cut-scene levels wake their enemies after the cut-scene and the briefing.
               "enemiesDelay": CUTSCENE_SECONDS + 3 if has_cutscene else 4}
    children = level_geometry(env, number) + [
        {"id": prefix + "start", "name": "PlayerStart", "position": [0, 0, -18]},
        {"id": prefix + "decoy", "name": "StagingProps"},
        {"id": prefix + "lights", "name": "Floodlights", "active": False},
        {"name": "Enemies", "tag": "EnemyContainer",
         "children": [{"name": "Wave", "active": False, "children": spawners}]},
        reveal,
    ]
    return {"id": "level_%d" % number, "name": "Level_%d" % number, "active": False,
            "components": [handler], "children": children}, len(spawners), not scripted


# --- the scene -----------------------------------------------------------------------------


def canvas():
    detector = "levelDetactor"
    cutscenes = []
    for index, name in enumerate(["Cutscene_Level1", "Cutscene_Level2", "Cutscene_AirDrop"]):
        cutscenes.append({"id": "cutscene%d" % index, "name": name, "active": False,
                          "components": [{"type": "Animation", "events": [
                              {"onEnable": True, "delay": CUTSCENE_SECONDS,
                               "call": call(detector, "LevelDetactor", "skipLevel")}]}]})
    return {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "popups", "name": "DamagePopups"},
        {"id": "weaponPickHolder", "name": "WeaponPickHolder", "children": [
            {"id": "weaponPickUp", "name": "WeaponPickUp", "active": False,
             "components": [{"type": "SphereCollider", "center": [0, 0.5, 0], "radius": 0.8, "isTrigger": True}]}]},
        # Outside the HUD: the result screens read the elapsed time after the HUD has gone.
        prefixed(load_template("MissionTimers"), "timers_"),
        {"name": "Cutscenes", "children": cutscenes},
        {"id": "cutsceneCanvas", "name": "CutsceneCanvas", "active": False, "children": [
            {"id": "subtitle", "name": "Subtitle", "components": [{"type": "Text", "fontSize": 22}]},
            {"name": "SkipButton", "components": [{"type": "Image"}, {
                "type": "Button", "onClick": [call(detector, "LevelDetactor", "skipLevel")]}]},
        ]},
        {"id": "dialoguePanel", "name": "DialoguePanel", "active": False, "components": [{"type": "Image"}],
         "children": [
             prefixed(load_template("MissionObjective"), "objective_"),
             {"name": "BriefingText", "components": [{"type": "Text", "text": BRIEFING, "fontSize": 22}]},
             {"name": "StartButton", "components": [{"type": "Image"}, {
                 "type": "Button", "onClick": [call(detector, "LevelDetactor", "Startgame")]}]},
         ]},
        {"id": "loading", "name": "Loading", "active": False, "components": [{"type": "Image"}]},
    ]}


def scene(name, env, level_count, spawner_type):
    player = player_object()
    layouts, totals, kill_base = [], [], []
    for number in range(1, level_count + 1):
        layout, total, base = level(env, number)
        layouts.append(layout)
        totals.append(total)
        kill_base.append(base)
    holder = {"id": "layouts", "name": "Env%d_Layouts" % (env + 1), "active": False,
              "components": [{"type": "LevelPlacemenetManager",
                              "levels": [ref(l["id"]) for l in layouts],
                              "EnemiesInLevel": totals, "isKillBAse": kill_base}],
              "children": layouts}
    holders = [None] * 4
    holders[env] = ref("layouts")
    manager = {"type": "GameManagerScript",
               "Enemies": [template(t) for t in ENEMY_TEMPLATES],
               "player": ref(PLAYER), "FPSPlayerData": [ref(PLAYER)],
               "playerRotator": ref(PLAYER, "BodyTurnController"),
               "levelPlacementHolder": holders, "headshot": ref("ui_headshotIcon"),
               "enemiesCounter": ref("ui_enemiesCounter", "Text"), "levelsCounters": ref("ui_levelsCounter", "Text"),
               "musicSlider": ref("musicSlider", "Slider"), "sfxSlider": ref("soundSlider", "Slider"),
               "weaponPickHolder": ref("weaponPickHolder"), "weaponPickUp": ref("weaponPickUp"),
               "parentPopupTransform": ref("popups", "Transform"), "roggercalling": ref("ui_radioCall"),
               "roggercallingtext": ref("ui_radioCallText", "Text")}
    if spawner_type == "GameSpwanerScript":
        content_spawner = {"type": "GameSpwanerScript", "gameHolder": template("GamePlayData"), "Env": ref("ui_hud")}
    else:
        content_spawner = {"type": "GameDataSpanerScript", "env": ref("ui_hud")}
    objects = [
        player,
        canvas(),
        gameplay_ui(),
        victory_celebration(),
        {"id": "gameDataSpawner", "name": "GameDataSpawner", "active": False, "components": [content_spawner]},
        {"id": "levelDetactor", "name": "LevelDetactor", "components": [{
            "type": "LevelDetactor", "cutscene": [ref("cutscene%d" % i) for i in range(3)],
            "cutscenedialogue": CUTSCENE_SUBTITLES, "cutscenetext": ref("subtitle", "Text"),
            "cutsceneCanvas": ref("cutsceneCanvas"), "dialoguePanel": ref("dialoguePanel"),
            "gameDataSpawner": ref("gameDataSpawner"), "_loading": ref("loading")}]},
        holder,
        # Last: its creation switches the chosen layout on, and everything it points at is up.
        {"id": "gameManager", "name": "GameManager", "components": [manager]},
    ]
    write_json("scenes/%s.json" % name, {"objects": objects})


def main():
    write_templates()
    for name, env, level_count, spawner_type in ENVIRONMENTS:
        scene(name, env, level_count, spawner_type)


if __name__ == "__main__":
    main()
