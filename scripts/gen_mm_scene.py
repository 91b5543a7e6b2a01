#!/usr/bin/env python3
"""Writes the main-menu scene content/scenes/MM.json and declares its pictures in content/assets.json.

The scene holds the sound manager and the selection holder (kept exactly as they were authored
first), then the menu: a Canvas with the eleven menu screens by index, the logo, the first-visit
screens and the loading panel, and the menu controller. Run from anywhere:

    python3 scripts/gen_mm_scene.py [--content DIR]

Only the Python standard library is used. Pictures the scene names are added to assets.json
when missing; everything else in that file is left as it is.
"""

import argparse
import json
import os
import sys

# The sound manager and the selection holder, as first authored; the menu is built around them.
PERSISTENT_OBJECTS = json.loads(r'''
[
{
  "name": "SoundManager",
  "components": [
    {
      "type": "SoundHandlerScript",
      "bgSource": {"ref": "bgSource"},
      "otherSource": {"ref": "sfxSource"},
      "mmBG": "menu_music",
      "LWSBG": "level_weapon_selection_music",
      "gameplayBG": ["gameplay_music_1", "gameplay_music_2"],
      "cutSceneBG": ["cutscene_music_1", "cutscene_music_2"],
      "missionCompleteFailedClips": ["mission_complete_music", "mission_failed_music"],
      "btnStoreSFX": "button_store",
      "btnLevelClickSFX": "button_level",
      "btnEnvClickSFX": "button_environment",
      "weaponType": ["weapon_type_pistol", "weapon_type_rifle", "weapon_type_smg", "weapon_type_shotgun", "weapon_type_sniper", "weapon_type_rpg"],
      "pistolReadySFX": ["pistol_ready_1", "pistol_ready_2"],
      "RifleReadySFX": ["rifle_ready_1", "rifle_ready_2", "rifle_ready_3"],
      "SMGReadySFX": ["smg_ready_1", "smg_ready_2"],
      "ShotgunReadySFX": ["shotgun_ready_1", "shotgun_ready_2"],
      "SniperReadySFX": ["sniper_ready_1", "sniper_ready_2"],
      "RPGReadySFX": ["rpg_ready_1"],
      "weaponSwitchSFX": "weapon_switch",
      "desDialogueSFX": "description_dialogue",
      "btnOkAppear": "button_ok_appear",
      "btnPause": "button_pause",
      "ironSightSFX": "iron_sight",
      "showInventorySFX": "show_inventory",
      "headshotSFX": "headshot",
      "dieSFX": ["die_1", "die_2", "die_3"],
      "playerDeadSound": "player_dead",
      "btnForwardSFX": "button_forward",
      "btnBackSFX": "button_back",
      "btnAddCoinSFX": "button_add_coins",
      "btnNoSFX": "button_no",
      "btnYesSFX": "button_yes",
      "btnNormalSFX": "button_normal",
      "coinSFX": "coin",
      "starSFX": "star",
      "typingSFX": "typing",
      "timerTik": "timer_tick",
      "weaponFireSfx": ["store_weapon_fire_0", "store_weapon_fire_1", "store_weapon_fire_2", "store_weapon_fire_3", "store_weapon_fire_4", "store_weapon_fire_5", "store_weapon_fire_6", "store_weapon_fire_7", "store_weapon_fire_8", "store_weapon_fire_9"],
      "buttonClicks": ["button_click_1", "button_click_2", "button_click_3"],
      "hitCompanionMembersVO": ["vo_companion_hit_1", "vo_companion_hit_2"],
      "hitEnemyMembersVO": ["vo_enemy_hit_1", "vo_enemy_hit_2"],
      "matchWinVO": ["vo_match_win_1", "vo_match_win_2"],
      "matchLossVO": ["vo_match_loss_1", "vo_match_loss_2"],
      "takingLeadVO": ["vo_taking_lead_1", "vo_taking_lead_2"],
      "losingLeadVO": ["vo_losing_lead_1", "vo_losing_lead_2"],
      "reloadingVO": ["vo_reloading_1", "vo_reloading_2"],
      "atStartVO": ["vo_match_start_1", "vo_match_start_2"],
      "atSoloStart": ["vo_mission_start_1", "vo_mission_start_2"],
      "atSoloEnemyKill": ["vo_enemy_down_1", "vo_enemy_down_2", "vo_enemy_down_3"],
      "atSoloExplosion": ["vo_explosion_1", "vo_explosion_2"],
      "atSoloGrenadeThrow": ["vo_grenade_out_1", "vo_grenade_out_2"],
      "atWirelesscallorder": ["radio_call_1", "radio_call_2", "radio_call_3"],
      "atWirelesstart": "radio_start",
      "missionstartgo": ["vo_go_1", "vo_go_2"],
      "tdmSlam": "victory_slam",
      "apperingSFX": ["window_appear_1", "window_appear_2"]
    }
  ],
  "children": [
    {
      "id": "bgSource",
      "name": "BGSource",
      "tag": "BGSource",
      "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true, "volume": 0.6}]
    },
    {
      "id": "sfxSource",
      "name": "SFXSource",
      "tag": "SFXSource",
      "components": [{"type": "AudioSource", "playOnAwake": false, "volume": 0.5}]
    }
  ]
},
{
  "name": "MMStatsHolder",
  "components": [
    {
      "type": "MMStatsHolder",
      "envSceneName": ["GamePlay_Env_1", "GamePlay_Env_2", "GamePlay_Env_3", "GamePlay_Env_4"]
    }
  ]
}
]''')

ENVIRONMENTS = [
    ("Warehouse District", "Clear the smugglers out of the old warehouses by the river."),
    ("Desert Outpost", "Retake the outpost and its supply depot from the raiders."),
    ("Harbour", "Fight through the container yards to the command ship."),
    ("Mountain Base", "Storm the enemy's fortified base high in the mountains."),
]
LEVELS_PER_ENVIRONMENT = 48
TEAM_MATCH_FEES = [500, 1000, 1500, 2000]
MODES = [("StoryMode", "Story"), ("TeamDeathmatchMode", "Team Deathmatch"), ("FreeForAllMode", "Free for all")]
LANGUAGES = [
    ("English", "language_en"),
    ("Español", "language_es"),
    ("Français", "language_fr"),
    ("Deutsch", "language_de"),
    ("Português", "language_pt"),
]
AVATARS = ["avatar_%d" % i for i in range(1, 9)]
FLAGS = ["flag_" + code for code in
         ["ar", "au", "br", "ca", "cn", "de", "es", "fr", "gb", "in", "it", "pk", "ru", "tr", "us", "za"]]
LEVEL_LOOKS = ["level_locked", "level_playable"]
TEAM_MATCH_LOOKS = ["team_environment", "team_environment_selected"]
RANK_MEDALS = ["rank_icon_%d" % place for place in (1, 2, 3)]  # the medals of places 1, 2, 3
RANK_FRAMES = ["rank_flair_%d" % place for place in (1, 2, 3)]
PANEL = "menu_panel"
BUTTON = "menu_button"
SPRITES = [PANEL, BUTTON, "logo", "coin", "lock", "selection_mark", "arrow", "loading_bar"] + AVATARS + FLAGS + \
    [picture for _, picture in LANGUAGES] + LEVEL_LOOKS + TEAM_MATCH_LOOKS + RANK_MEDALS + RANK_FRAMES

RATE_US_LINK = "https://kestrel-game.example/rate"
MORE_GAMES_LINK = "https://kestrel-game.example/more-games"

MENU = "menu"  # the id of the object holding the menu controller


# ---- Building blocks ----

def ref(object_id, component=None):
    value = {"ref": object_id}
    if component:
        value["component"] = component
    return value


def call(method, arg=None, target=MENU, component="MMHandler"):
    binding = {"target": target, "component": component, "method": method}
    if arg is not None:
        binding["arg"] = arg
    return binding


# ---- Layout: where each UI object sits, in a 1280 x 720 reference screen ----
# A point of the parent is given as fractions of it, (0, 0) its top-left and (1, 1) its bottom-right.

def at(x, y, w, h, anchor=(0.5, 0.5), pivot=None):
    """A w x h rectangle whose pivot (the anchor point unless given) sits (x, y) away from the
    anchor point of its parent."""
    layout = {"type": "RectLayout", "anchorMin": list(anchor), "anchorMax": list(anchor),
              "pivot": list(pivot or anchor), "size": [w, h]}
    if x or y:
        layout["offset"] = [x, y]
    return layout


def stretch(left=0, top=0, right=0, bottom=0):
    """The parent's rectangle, each side moved in by a margin."""
    layout = {"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-(left + right), -(top + bottom)]}
    if left != right or top != bottom:
        layout["offset"] = [(left - right) / 2, (top - bottom) / 2]
    return layout


def band(top=None, bottom=None, height=0):
    """A full-width band along the top or the bottom of the parent."""
    y = 0 if top is not None else 1
    margin = top if top is not None else bottom
    return {"type": "RectLayout", "anchorMin": [0, y], "anchorMax": [1, y], "pivot": [0.5, y],
            "size": [0, height], "offset": [0, margin if y == 0 else -margin]}


def in_row(index, count, w, h, y, gap=20, anchor_y=0.5):
    """Place `index` of `count` equal rectangles in a centred row."""
    x = (index - (count - 1) / 2) * (w + gap)
    return at(x, y, w, h, anchor=(0.5, anchor_y))


def in_grid(index, columns, w, h, gap=12):
    """Place `index` in a grid of `columns`, filling rows from the parent's top-left."""
    row, column = divmod(index, columns)
    return at(column * (w + gap), row * (h + gap), w, h, anchor=(0, 0))


TOP_LEFT, TOP, TOP_RIGHT = (0, 0), (0.5, 0), (1, 0)
LEFT, CENTRE, RIGHT = (0, 0.5), (0.5, 0.5), (1, 0.5)
BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT = (0, 1), (0.5, 1), (1, 1)
FULL = stretch()


def node(name, components=None, children=None, id=None, active=True, tag=None, layout=None):
    data = {}
    if id:
        data["id"] = id
    data["name"] = name
    if tag:
        data["tag"] = tag
    if not active:
        data["active"] = False
    components = (components or []) + ([layout] if layout else [])
    if components:
        data["components"] = components
    if children:
        data["children"] = children
    return data


def text(value, size=None):
    component = {"type": "Text", "text": value}
    if size:
        component["fontSize"] = size
    return component


def image(sprite=None, **fields):
    component = {"type": "Image"}
    if sprite:
        component["sprite"] = sprite
    component.update(fields)
    return component


def label(name, value, layout, id=None, size=None, active=True):
    return node(name, [text(value, size)], id=id, active=active, layout=layout)


def button(name, calls, layout, caption=None, id=None, sprite=BUTTON, active=True, interactable=True, children=None):
    component = {"type": "Button", "onClick": calls}
    if not interactable:
        component["interactable"] = False
    kids = [label("Label", caption, FULL, size=20)] if caption else []
    return node(name, [image(sprite), component], kids + (children or []), id=id, active=active, layout=layout)


def title(value, id=None):
    return label("Title", value, at(0, 30, 900, 50, TOP), id=id, size=28)


def back_button():
    return button("BackButton", [call("BtnBackSFX"), call("BtnHomeClick")], at(30, -30, 180, 64, BOTTOM_LEFT), "Back")


def slider(name, id, value, low, high, method, layout):
    return node(name, [{"type": "Slider", "minValue": low, "maxValue": high, "value": value,
                        "onValueChanged": [call(method)]}], id=id, layout=layout)


def screen(name, id, children, components=None, active=False, layout=FULL, tint=None):
    panel = image(PANEL, color=tint) if tint else image(PANEL)
    return node(name, [panel] + (components or []), children, id=id, active=active, layout=layout)


DIALOG_TINT = [0.8, 0.9, 1, 1]  # dialogs stand out from the screens under them


# ---- The screens, by index ----

def home():
    # The player's card at the top left, the balance and totals at the top right, the buttons
    # in rows across the upper half (the team-match panel stands in the lower one).
    small = [("TrainingButton", [call("BtnNormalSFX"), call("BtnOnDemoEnvSelection")], "Training"),
             ("QuickPlayButton", [call("BtnNormalSFX"), call("DirectInGameplay")], "Quick play"),
             ("RateButton", [call("BtnNormalSFX"), call("BtnOnRateUSClick")], "Rate us"),
             ("MoreGamesButton", [call("BtnNormalSFX"), call("BtnOnMoreGameClick")], "More games"),
             ("QuitButton", [call("BtnNoSFX"), call("BtnOnQuit")], "Quit")]
    main = [("WeaponStoreButton", [call("BtnOnWeaponStoreClick")], "Weapons"),
            ("MapButton", [call("BtnOnMapClick")], "Map"),
            ("RankButton", [call("BtnOnRankClick")], "Ranks")]
    return screen("Home", "home", [
        label("PlayerName", "", at(130, 100, 300, 40, TOP_LEFT), id="playerName", size=24),
        button("Avatar", [call("BtnNormalSFX"), call("BtnOnPlayerProfileIconClick")], at(30, 90, 90, 90, TOP_LEFT),
               id="avatar", sprite=AVATARS[0],
               children=[node("ProfileArrow", [image("arrow")], id="arrow", active=False,
                              layout=at(10, 0, 30, 30, RIGHT, pivot=LEFT))]),
        node("Flag", [image(FLAGS[0])], id="playerFlag", layout=at(135, 145, 54, 36, TOP_LEFT)),
        node("Coins", [image("coin"), text("0", 26)], id="coins", layout=at(-30, 90, 220, 56, TOP_RIGHT)),
        label("Kills", "0", at(-30, 156, 220, 32, TOP_RIGHT), id="kills"),
        label("Headshots", "0", at(-30, 192, 220, 32, TOP_RIGHT), id="headshots"),
        button("PlayButton", [call("OnBtnPlayClick")], at(0, -170, 320, 100), "Play"),
        *[button(name, calls, in_row(i, len(main), 220, 64, -70), caption) for i, (name, calls, caption) in enumerate(main)],
        *[button(name, calls, in_row(i, len(small), 200, 52, 5), caption) for i, (name, calls, caption) in enumerate(small)],
    ], active=True)


def environment_picker():
    environments = []
    for i, (name, _) in enumerate(ENVIRONMENTS):
        environments.append(button(
            "Environment_%d" % (i + 1),
            [call("SelectEnv", i, target="environmentPicker", component="ModeSelectionByTovi"),
             call("OnEnvClick", i), call("BtnEnvClickSFX")],
            in_row(i, len(ENVIRONMENTS), 260, 300, 0),
            id="environment%d" % i,
            children=[label("Name", name, at(0, 12, 240, 40, TOP)),
                      node("Selected", [image(PANEL, color=[1, 1, 1, 0.35])], id="environmentSelected%d" % i,
                           active=False, layout=stretch(6, 6, 6, 6)),
                      node("Mark", [image("selection_mark")], id="environmentMark%d" % i, active=False,
                           layout=at(-10, 10, 40, 40, TOP_RIGHT)),
                      node("Lock", [image("lock")], id="environmentLock%d" % i, layout=at(0, 20, 70, 70))]))
    picker = {
        "type": "ModeSelectionByTovi",
        "Environment": [ref("environment%d" % i) for i in range(len(ENVIRONMENTS))],
        "SelectedEnvironment": [ref("environmentSelected%d" % i) for i in range(len(ENVIRONMENTS))],
        "isSelectbtn": [ref("environmentMark%d" % i) for i in range(len(ENVIRONMENTS))],
        "Lockbtn": [ref("environmentLock%d" % i) for i in range(len(ENVIRONMENTS))],
        "nextbtn": ref("environmentNext"),
    }
    return screen("EnvironmentPicker", "environmentPicker", [
        title("Choose an environment"),
        *environments,
        button("NextButton", [call("BtnForwardSFX"), call("OnBtnPlayClick")], at(-30, -30, 180, 64, BOTTOM_RIGHT),
               "Next", id="environmentNext", active=False),
        back_button(),
        label("ModeHint", "Pick the arena of your next match", at(0, -110, 700, 36, BOTTOM), id="modeHint",
              active=False),
    ], [picker])


LEVEL_COLUMNS = 12


def level_selection():
    levels = []
    for i in range(LEVELS_PER_ENVIRONMENT):
        levels.append(button(
            "Level_%d" % (i + 1),
            [call("BtnOnLevelClick", i, target="levelSelection", component="LevelSelectionHandler")],
            in_grid(i, LEVEL_COLUMNS, 84, 64),
            str(i + 1), id="level%d" % i, sprite=LEVEL_LOOKS[0], interactable=False,
            children=[node("Lock", [image("lock")], id="levelLock%d" % i, layout=at(-4, 4, 22, 22, TOP_RIGHT))]))
    handler = {
        "type": "LevelSelectionHandler",
        "btnLevels": [ref("level%d" % i) for i in range(LEVELS_PER_ENVIRONMENT)],
        "btnLocks": [ref("levelLock%d" % i) for i in range(LEVELS_PER_ENVIRONMENT)],
        "btnLevelSprites": LEVEL_LOOKS,
        "levelDesText": [ref("levelTitle"), ref("levelHeader")],
        "envName": [name for name, _ in ENVIRONMENTS],
        "envDescription": [description for _, description in ENVIRONMENTS],
        "envText": ref("levelDescription"),
        "soloModeEnvTags": ["Env_%d" % (i + 1) for i in range(len(ENVIRONMENTS))],
        "levelHolderContent": ref("levelHolder", "Transform"),
        "loadingScreen": ref("loadingScreen"),
        "loadingBar": ref("loadingBar"),
    }
    return screen("LevelSelection", "levelSelection", [
        title("", id="levelTitle"),
        label("Description", "", at(0, 85, 1000, 36, TOP), id="levelDescription"),
        node("LevelScroll", [{"type": "ScrollRect", "content": ref("levelHolder", "Transform"), "horizontal": False}], [
            label("Header", "", at(0, 0, 600, 36, TOP), id="levelHeader"),
            node("LevelHolder", children=levels, id="levelHolder", layout=stretch(0, 44, 0, 0)),
        ], layout=at(0, 135, 12 * 84 + 11 * 12, 44 + 4 * 64 + 3 * 12, TOP)),
        button("PlayButton", [call("OnBtnPlayClick")], at(-30, -30, 180, 64, BOTTOM_RIGHT), "Play"),
        back_button(),
    ], [handler])


def settings():
    languages = []
    for i, (name, picture) in enumerate(LANGUAGES):
        languages.append(button(
            "Language_%d" % (i + 1), [call("BtnOnLanguageFlagClick", i)], in_row(i, len(LANGUAGES), 150, 90, 0),
            id="language%d" % i, sprite=picture,
            children=[label("Name", name, at(0, -8, 150, 28, BOTTOM, pivot=BOTTOM)),
                      node("Mark", [image("selection_mark")], id="languageMark%d" % i, active=False,
                           layout=at(-6, 6, 26, 26, TOP_RIGHT))]))

    return screen("Settings", "settings", [
        title("Settings"),
        slider("MusicSlider", "musicSlider", 0.6, 0, 1, "SetMusic", at(0, 120, 500, 40, TOP)),
        slider("SoundSlider", "soundSlider", 0.5, 0, 1, "SetSound", at(0, 180, 500, 40, TOP)),
        slider("SensitivitySlider", "sensitivitySlider", 3.5, 0.5, 10, "ToSetSensitivity", at(0, 240, 500, 40, TOP)),
        button("MusicButton", [call("BtnOnMusicClick")], at(0, 310, 200, 56, TOP), "Music"),
        node("Languages", children=languages, layout=at(0, 100, 900, 100)),
        label("LanguageName", "", at(-40, -110, 300, 40, BOTTOM), id="languageName"),
        node("LanguageFlag", [image(LANGUAGES[0][1])], id="languageFlag", layout=at(130, -110, 60, 40, BOTTOM)),
        back_button(),
    ])


def weapon_store():
    return screen("WeaponStore", "weaponStore", [
        title("Weapons"),
        button("StoreButton", [call("BtnStoreSFX"), call("BtnOnStoreClick")], at(-160, -60, 280, 90), "Open the store"),
        button("FreeCoinsButton", [call("BtnAdCoinSFX"), call("BtnOnFreeCoinsClick")], at(160, -60, 280, 90),
               "Free coins"),
    ])


def profile():
    # The profile screen's own controls come with the profile behaviour.
    return screen("Profile", "profile", [
        title("Profile"),
        node("Avatar", [image(AVATARS[0])], id="profileAvatar", layout=at(-120, -40, 160, 160)),
        node("Flag", [image(FLAGS[0])], id="profileFlag", layout=at(80, -80, 90, 60)),
        node("Coins", [image("coin"), text("0", 26)], id="profileCoins", layout=at(120, 0, 220, 56)),
        back_button(),
    ])


def free_coins():
    # The rewarded video itself comes with the rewarded-coins behaviour.
    return screen("FreeCoins", "freeCoins", [
        title("Free coins"),
        button("WatchVideoButton", [call("BtnAdCoinSFX"), call("BtnOnRewardedVideoButtonClick")], at(0, -20, 320, 90),
               "Watch a video"),
        button("CloseButton", [call("BtnBackSFX"), call("BtnOnFreeCoinclose")], at(0, 100, 200, 64), "Close"),
    ], layout=at(0, 0, 760, 460), tint=DIALOG_TINT)


def team_match():
    environments = []
    for i, (name, _) in enumerate(ENVIRONMENTS):
        environments.append(button(
            "Environment_%d" % (i + 1), [call("BtnOnEnvClick", i, target="teamMatch", component="EnvSelectionScript")],
            in_row(i, len(ENVIRONMENTS), 230, 170, 0),
            id="teamEnvironment%d" % i, sprite=TEAM_MATCH_LOOKS[0],
            children=[label("Name", name, at(0, 14, 240, 40, TOP)),
                      label("Fee", str(TEAM_MATCH_FEES[i]), at(0, -14, 240, 36, BOTTOM, pivot=BOTTOM)),
                      node("Border", [image(PANEL, color=[1, 1, 1, 0.35])], id="teamBorder%d" % i, active=False,
                           layout=stretch(6, 6, 6, 6))]))
    choice = {
        "type": "EnvSelectionScript",
        "envAmount": TEAM_MATCH_FEES,
        "isSelectedImg": [ref("teamEnvironment%d" % i, "Image") for i in range(len(ENVIRONMENTS))],
        "isSelectedOrNot": TEAM_MATCH_LOOKS,
        "btnBorder": [ref("teamBorder%d" % i) for i in range(len(ENVIRONMENTS))],
        "notEnoughCoins": ref("notEnoughCoins"),
        "coinText": ref("coins", "Text"),
    }
    # The start button pays the fee and opens the line-up, which loads the match.
    start = [call("OnModeSelectWithID", 1, target="modes", component="ModeSelectionHandlerScript"),
             call("AmountTDMReduct", target="teamMatch", component="EnvSelectionScript"),
             call("ShowLineUp", target="lineUp", component="TDMPlayersHandlerScript")]
    # It stands as a panel along the bottom of the menu.
    return screen("TeamMatch", "teamMatch", [
        label("Title", "Team Deathmatch", at(0, 8, 600, 40, TOP), size=26),
        *environments,
        label("NotEnoughCoins", "Not enough coins", at(30, -14, 300, 30, BOTTOM_LEFT), id="notEnoughCoins",
              active=False),
        button("StartMatchButton", start, at(-20, -12, 200, 44, BOTTOM_RIGHT), "Start match"),
    ], [choice], active=True, layout=band(bottom=0, height=310))


# The bot pool of the line-up: names and flags (flag ids as the profile's).
LINE_UP_BOTS = [("Viper", 0), ("Hawk", 1), ("Falcon", 2), ("Ghost", 3), ("Raven", 4), ("Blaze", 5), ("Storm", 6),
                ("Wolf", 7), ("Cobra", 8), ("Titan", 9), ("Shadow", 10), ("Razor", 11), ("Nomad", 12),
                ("Bishop", 13), ("Maverick", 14), ("Jackal", 15)]
LINE_UP_ROWS = 4


def line_up():
    """The team match's line-up: four rows per team, the count-down and the start button."""
    rows = {}
    for t, team in enumerate("AB"):
        rows[team] = [node("Row_%d" % (i + 1), [image(PANEL)], [
            node("Flag", [image()], id="lineUp%sFlag%d" % (team, i), layout=at(10, 0, 48, 32, LEFT)),
            label("Name", "", at(70, 0, 200, 32, LEFT), id="lineUp%sName%d" % (team, i)),
            label("Kills", "0", at(-90, 0, 60, 32, RIGHT), id="lineUp%sKills%d" % (team, i)),
            label("Deaths", "0", at(-20, 0, 60, 32, RIGHT), id="lineUp%sDeaths%d" % (team, i)),
        ], id="lineUp%sRow%d" % (team, i), active=False, layout=at(0, i * 56, 420, 48, TOP)) for i in range(LINE_UP_ROWS)]

    def row_refs(team, part, component=None):
        return [ref("lineUp%s%s%d" % (team, part, i), component) for i in range(LINE_UP_ROWS)]
    handler = {
        "type": "TDMPlayersHandlerScript",
        "flages": FLAGS,
        "BOTS": [{"playerID": i, "playerName": name, "playerFlagSprite": FLAGS[flag],
                  "playerKills": (7 * i) % 40, "playerDeaths": (5 * i) % 30}
                 for i, (name, flag) in enumerate(LINE_UP_BOTS)],
        "btnStart": ref("lineUpStart"),
        "countDown": ref("lineUpCountDown", "Text"),
    }
    for team in "AB":
        handler["team%sPlayerDataHolder" % team] = row_refs(team, "Row")
        handler["team%sPlayerFlags" % team] = row_refs(team, "Flag", "Image")
        handler["team%sPlayersName" % team] = row_refs(team, "Name", "Text")
        handler["team%sPlayersKills" % team] = row_refs(team, "Kills", "Text")
        handler["team%sPlayersDeaths" % team] = row_refs(team, "Deaths", "Text")
    return screen("LineUp", "lineUp", [
        title("Line-up"),
        node("TeamA", children=rows["A"], layout=at(-230, 100, 420, 4 * 56, TOP)),
        node("TeamB", children=rows["B"], layout=at(230, 100, 420, 4 * 56, TOP)),
        label("CountDown", "", at(0, -90, 300, 40, BOTTOM), id="lineUpCountDown", size=24),
        button("StartButton", [call("BtnNormalSFX"), call("BtnStartOnClick", target="lineUp",
                                                           component="TDMPlayersHandlerScript")],
               at(0, -24, 200, 56, BOTTOM), "Start", id="lineUpStart", active=False),
    ], [handler])


def store_bar():
    modes = []
    for i, (name, caption) in enumerate(MODES):
        calls = [call("OnModeSelectWithID", i, target="modes", component="ModeSelectionHandlerScript")]
        if i == 1:
            calls.append(call("TryMultiplayerMode"))  # the team-match shortcut
        modes.append(button(name, calls, in_row(i, len(MODES), 230, 64, 0), caption,
                            children=[node("Mark", [image("selection_mark")], id="modeMark%d" % i, active=False,
                                           layout=at(-6, 6, 24, 24, TOP_RIGHT))]))
    picker = {
        "type": "ModeSelectionHandlerScript",
        "modeIsSelected": [ref("modeMark%d" % i) for i in range(len(MODES))],
        "modeSelectionT": ref("modeSelectionHint"),
    }
    # A band along the bottom of the screen, over the weapon store.
    return node("StoreBar", [image(PANEL), picker], [
        *modes,
        label("ModeHint", "Try a team match!", at(0, -4, 400, 30, TOP, pivot=BOTTOM), id="modeSelectionHint",
              active=False),
        button("NextButton", [call("BtnForwardSFX"), call("OnBtnPlayClick")], at(-30, 0, 180, 64, RIGHT), "Next"),
        button("BackButton", [call("BtnBackSFX"), call("BtnHomeClick")], at(30, 0, 180, 64, LEFT), "Back"),
    ], id="modes", active=False, layout=band(bottom=0, height=110))


RANK_ERRORS = ["No internet connection. Check your connection and refresh.",
               "Not enough players on the boards yet. Play a mission and refresh."]


def ranks():
    """The two rank boards side by side, each over the player's own panel; the loading
    indicators, the error panel and the refresh button. The rows come from the template RankRow."""
    def board(key, holder, x):
        return node(key.capitalize() + "Board", [image(PANEL)], [
            label("Title", "Kills" if key == "kills" else "Headshots", at(0, 6, 400, 36, TOP), size=22),
            node("Scroll", [{"type": "ScrollRect", "content": ref(key + "RankContent", "Transform"), "horizontal": False}],
                 [node("Content", id=key + "RankContent", layout=stretch())], id=key + "RankScroll",
                 layout=stretch(10, 48, 10, 10)),
        ], id=holder, active=False, layout=at(x, 90, 560, 380, TOP))

    def own_panel(key, x):
        return node(key.capitalize() + "OwnPanel", [image(PANEL)], [
            node("Flair", [image(RANK_FRAMES[0])], id=key + "OwnFlair", active=False, layout=stretch()),
            label("Place", "", at(10, 0, 70, 36, LEFT), id=key + "OwnPlace", size=22),
            node("Flag", [image()], id=key + "OwnFlag", layout=at(90, 0, 48, 32, LEFT)),
            label("Name", "", at(150, 0, 220, 36, LEFT), id=key + "OwnName", size=22),
            label("Total", "", at(-20, 0, 90, 36, RIGHT), id=key + "OwnTotal", size=22),
            *[node("Badge_%d" % (i + 1), [image(medal)], id="%sOwnBadge%d" % (key, i), active=False,
                   layout=at(-120, 0, 40, 40, RIGHT)) for i, medal in enumerate(RANK_MEDALS)],
        ], id=key + "OwnPanel", active=False, layout=at(x, 480, 560, 56, TOP))

    handler = {
        "type": "RankSystemHandler",
        "scrollViewKillsRank": ref("killsRankScroll", "ScrollRect"),
        "scrollViewHeadshotRank": ref("headshotRankScroll", "ScrollRect"),
        "scrollContentKillsRank": ref("killsRankContent"),
        "scrollContentHeadshotRank": ref("headshotRankContent"),
        "killsRankItem": {"template": "RankRow"},
        "headshotRankItem": {"template": "RankRow"},
        "killsRankHolder": ref("killsRankHolder"),
        "HeadshotRankHolder": ref("headshotRankHolder"),
        "loadingKill": ref("loadingKill"),
        "loadingHeadshot": ref("loadingHeadshot"),
        "networkUnAvailablePanel": ref("rankErrorPanel"),
        "errorPanelText": ref("rankErrorText", "Text"),
        "errorMessages": RANK_ERRORS,
        "btnRefresh": ref("rankRefresh", "Button"),
        "killFlair": ref("killsOwnFlair"),
        "headshotFlair": ref("headshotOwnFlair"),
    }
    for key, place in (("kills", "killRankID"), ("headshot", "rankID")):
        handler[key + "Name"] = ref(key + "OwnName", "Text")
        handler[key + "Count"] = ref(key + "OwnTotal", "Text")
        handler[key + "Flag"] = ref(key + "OwnFlag", "Image")
        handler[place] = ref(key + "OwnPlace", "Text")
    handler["killPlayerDataHolder"] = ref("killsOwnPanel")
    handler["headshotPlayerDataHolder"] = ref("headshotOwnPanel")
    handler["killRanks"] = [ref("killsOwnBadge%d" % i) for i in range(3)]
    handler["headshotRanks"] = [ref("headshotOwnBadge%d" % i) for i in range(3)]
    return screen("Ranks", "ranks", [
        title("Ranks"),
        board("kills", "killsRankHolder", -290),
        board("headshot", "headshotRankHolder", 290),
        label("LoadingKills", "Loading...", at(-290, 260, 300, 40, TOP), id="loadingKill", size=22, active=False),
        label("LoadingHeadshots", "Loading...", at(290, 260, 300, 40, TOP), id="loadingHeadshot", size=22,
              active=False),
        own_panel("kills", -290),
        own_panel("headshot", 290),
        node("ErrorPanel", [image(PANEL, color=DIALOG_TINT)], [
            label("Message", "", stretch(20, 20, 20, 20), id="rankErrorText", size=22),
        ], id="rankErrorPanel", active=False, layout=at(0, 0, 700, 200)),
        button("RefreshButton", [call("BtnNormalSFX"), call("BtnRefreshUserRanks", target="ranks",
                                                             component="RankSystemHandler")],
               at(-30, -30, 180, 64, BOTTOM_RIGHT), "Refresh", id="rankRefresh"),
        back_button(),
    ], [handler])


def top_bar():
    return screen("TopBar", "topBar", [
        button("SettingsButton", [call("BtnOnSettingClick")], at(-20, 0, 160, 56, RIGHT), "Settings"),
    ], active=True, layout=band(top=0, height=76))


SCREENS = [home, environment_picker, level_selection, settings, weapon_store, profile, free_coins, team_match,
           store_bar, ranks, top_bar]
SCREEN_IDS = ["home", "environmentPicker", "levelSelection", "settings", "weaponStore", "profile", "freeCoins",
              "teamMatch", "modes", "ranks", "topBar"]


def first_visit_screens():
    # Their choices come with the profile behaviour; the menu only opens the flag choice.
    dialog = at(0, 0, 760, 420)
    return [
        screen("CountrySelection", "countrySelection", [title("Choose your country")], layout=dialog, tint=DIALOG_TINT),
        screen("LanguageSelection", "languageSelection", [title("Choose your language")], layout=dialog,
               tint=DIALOG_TINT),
    ]


def loading_screen():
    return screen("LoadingScreen", "loadingScreen", [
        label("Title", "Loading", at(0, -40, 600, 50), size=28),
        node("Bar", [image("loading_bar", imageType=3, fillMethod=0, fillAmount=0)], id="loadingBar", layout=at(0, 40, 800, 30)),
    ])


def canvas():
    return node("Canvas", [{"type": "Canvas"}], [
        node("Background", [image(PANEL)], layout=FULL),
        node("Logo", [image("logo"), text("KESTREL", 48)], id="logo", layout=at(0, 8, 420, 64, TOP)),
        *[build() for build in SCREENS],
        *first_visit_screens(),
        line_up(),
        loading_screen(),
    ])


def menu_controller():
    return node("MenuController", [{
        "type": "MMHandler",
        "screen": [ref(i) for i in SCREEN_IDS],
        "logo": ref("logo"),
        "loadingScreen": ref("loadingScreen"),
        "musicSlider": ref("musicSlider"),
        "sfxSlider": ref("soundSlider"),
        "sensitivityHandler": ref("sensitivitySlider"),
        "coinsCounter": ref("coins", "Text"),
        "coinTextProfile": ref("profileCoins", "Text"),
        "playerKills": ref("kills"),
        "playerHeadshots": ref("headshots"),
        "playerNameTag": ref("playerName"),
        "playerIcons": AVATARS,
        "playerMIcon": ref("avatar", "Image"),
        "playerProfileIcon": ref("profileAvatar"),
        "flagsSprites": FLAGS,
        "selectedPlayerFlag": ref("playerFlag"),
        "profileFlag": ref("profileFlag"),
        "btnFlags": [ref("language%d" % i) for i in range(len(LANGUAGES))],
        "selectedImage": [ref("languageMark%d" % i) for i in range(len(LANGUAGES))],
        "flagsName": [name for name, _ in LANGUAGES],
        "flagsSprites_": [picture for _, picture in LANGUAGES],
        "flagNameT": ref("languageName"),
        "mmFlagImage": ref("languageFlag"),
        "CountrySelectionScreen": ref("countrySelection"),
        "languageSelectionScreen": ref("languageSelection"),
        "arrow": ref("arrow"),
        "btnModeSelectionT": ref("modeHint"),
        "rateUsLink": RATE_US_LINK,
        "moreGameLink": MORE_GAMES_LINK,
    }], id=MENU)


def scene():
    # The holder and the sound manager come first, so that they are registered before the menu
    # controller looks for them.
    return {"objects": PERSISTENT_OBJECTS + [canvas(), menu_controller()]}


# ---- Writing ----

def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dump(value, indent=0, width=110):
    """JSON with short lists and objects kept on one line."""
    one_line = compact(value)
    if not isinstance(value, (dict, list)) or len(one_line) + indent <= width:
        return one_line
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k, ensure_ascii=False), dump(v, indent + 2, width)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def dump_assets(assets):
    """assets.json as it is kept: one entry per line in each list."""
    blocks = []
    for kind, entries in assets.items():
        lines = ",\n".join("    " + compact(entry) for entry in entries)
        blocks.append('  %s: [\n%s\n  ]' % (json.dumps(kind), lines))
    return "{\n" + ",\n".join(blocks) + "\n}\n"


def add_sprites(assets_path):
    with open(assets_path, encoding="utf-8") as f:
        assets = json.load(f)
    sprites = assets.setdefault("sprites", [])
    known = {entry["name"] for entry in sprites}
    missing = [name for name in SPRITES if name not in known]
    sprites.extend({"name": name} for name in missing)
    if missing:
        with open(assets_path, "w", encoding="utf-8") as f:
            f.write(dump_assets(assets))
    return missing


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "content"), help="the content folder")
    args = parser.parse_args()
    scene_path = os.path.join(args.content, "scenes", "MM.json")
    with open(scene_path, "w", encoding="utf-8") as f:
        f.write(dump(scene()) + "\n")
    missing = add_sprites(os.path.join(args.content, "assets.json"))
    print("wrote %s%s" % (scene_path, "; added %d pictures to assets.json" % len(missing) if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
