#!/usr/bin/env python3
"""Writes the menu scenes of content/scenes/ (intro, loading, start screen, world menu, level map,
shop, ending) as scene documents. The scenes are data like any other; this script keeps their many
repeated parts (60 level buttons, 180 stars, two languages of every label) consistent.

    python3 tools/scenes/menus.py            # writes into content/scenes/
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "content", "scenes")

INK = [0.25, 0.2, 0.3, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.86, 0.45, 1]
DIM_STAR = [0.3, 0.27, 0.38, 1]
UNLIT = [0.42, 0.4, 0.5, 0.85]
WORLD_NAMES = [("Meadow", "Луга"), ("Desert", "Пустыня"), ("Ice", "Льды"), ("Factory", "Фабрика")]
WORLD_SKY = [[0.45, 0.72, 0.92, 1], [0.95, 0.75, 0.45, 1], [0.62, 0.8, 0.95, 1], [0.2, 0.18, 0.3, 1]]


# ---- building blocks ------------------------------------------------------------------------------

def rect(at=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
              "anchoredPosition": list(at), "sizeDelta": list(size)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def image(sprite, color=None, raycast=True):
    fields = {"sprite": sprite}
    if color:
        fields["color"] = color
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def obj(name, *components, children=(), active=True, tag=None):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def text(name, words, at=(0, 0), size=(300, 50), font=26, color=INK, bold=True, align="MiddleCenter",
         anchor=(0.5, 0.5), shadow=False, active=True, wrap=False):
    components = [rect(at, size, anchor),
                  {"type": "Text", "fields": {"text": words, "fontSize": font, "bold": bold, "color": color,
                                              "alignment": align, "wrap": wrap, "raycastTarget": False}}]
    if shadow:
        # An outline all round rather than a drop shadow: these white texts sit on map and world art.
        components.append({"type": "Outline8_Mobile", "fields": {"effectColor": [0.1, 0.08, 0.2, 0.8],
                                                                 "effectDistance": [2, -2]}})
    return obj(name, *components, active=active)


def call(target, component, operation, arg=None):
    binding = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        binding["arg"] = arg
    return binding


def button(name, at, size, sprite, calls, children=(), interactable=True, anchor=(0.5, 0.5), colors=None):
    # A selected button grows a little, so keys and pads show where they are.
    fields = {"interactable": interactable, "onClick": calls, "selectedScale": 1.12}
    if colors:
        fields.update(colors)
    return obj(name, rect(at, size, anchor), image(sprite), {"type": "Button", "fields": fields},
               children=children)


def labels(ru, en, at=(0, 0), size=(300, 50), font=26, color=INK, shadow=False):
    """A label in both languages (the language's component shows one of them)."""
    return [text("LabelRu", ru, at, size, font, color, shadow=shadow),
            text("LabelEn", en, at, size, font, color, shadow=shadow)]


def language_switch(owner_path):
    """Help shows the English or the Russian label of a two-language object every frame."""
    return {"type": "Help", "fields": {"EnObj": {"ref": owner_path + "/LabelEn"},
                                       "RuObj": {"ref": owner_path + "/LabelRu"}}}


def labelled_button(path, at, size, sprite, calls, ru, en, icon=None, font=26, label_at=(0, 4),
                    label_color=WHITE, interactable=True):
    """A button with a label in both languages (and an icon); path is its scene path."""
    name = path.rsplit("/", 1)[-1]
    children = []
    if icon:
        children.append(obj("Icon", rect((0, 6), (56, 56)), image(icon, raycast=False)))
    children += labels(ru, en, label_at, (size[0] + 60, 40), font, label_color, shadow=label_color == WHITE)
    b = button(name, at, size, sprite, calls, children, interactable)
    b["components"].append(language_switch(path))
    return b


def icon_button(name, at, sprite, icon, calls, size=(112, 120), anchor=(0.5, 0.5), interactable=True):
    return button(name, at, size, sprite, calls,
                  [obj("Icon", rect((0, 6), (56, 56)), image(icon, raycast=False))], interactable, anchor)


def camera(music="menu", background=(0.16, 0.12, 0.25, 1)):
    return obj("Main Camera",
               {"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": list(background)}},
               {"type": "SoundSource", "fields": {"clip": music, "music": True, "loop": True, "volume": 0.6}},
               {"type": "MusicVolume"}, tag="MainCamera")


def backdrop(world, name="Backdrop"):
    """A world's sky, hills and foreground as full-screen layers behind a menu."""
    w = "world%d" % world
    light = "moon" if world == 4 else "sun"
    return obj(name, stretch(), image("bg/%s/sky" % w, raycast=False), children=[
        obj("Light", rect((-380, 170), (220, 220)), image("bg/%s/%s" % (w, light), raycast=False)),
        obj("Far", rect((0, 0), (0, 0), (0, 0), (1, 0.7)), image("bg/%s/far" % w, raycast=False)),
        obj("Near", rect((0, 0), (0, 0), (0, 0), (1, 0.45)), image("bg/%s/near" % w, raycast=False)),
    ])


def fader():
    return {"template": "templates/level/fader.json"}


def first_selection(name, selected_path, axis="Horizontal"):
    kind = "Corvane::Ledgeworks::InputSelect%s_Mobile" % axis
    return obj(name, {"type": kind, "fields": {"selectedButton": {"ref": selected_path}}})


def back_keys(back_path, close_paths=()):
    fields = {"closeButtons": [{"component": "Button", "ref": p} for p in close_paths]}
    if back_path:
        fields["backButton"] = {"component": "Button", "ref": back_path}
    return obj("BackKeys", {"type": "Quillmoor::MenuBackKey", "fields": fields})


def confirm_panel(root, owner, erase_call):
    """The erase-progress button and the panel that asks first: one stray tap wipes nothing."""
    panel_path = root + "/ErasePanel"
    opener = {"type": "Quillmoor::MenuPanel", "fields": {"panel": {"ref": panel_path},
                                                          "firstSelected": {"ref": panel_path + "/No"}}}
    erase_button = labelled_button(root + "/EraseButton", (-100, 60), (180, 64), "ui/button/orange/normal",
                                   [call(root + "/EraseButton", "Quillmoor::MenuPanel", "Open")],
                                   "Стереть", "Erase", font=22)
    erase_button["components"][1:1] = []
    erase_button["components"].append(opener)
    erase_button["components"][0] = rect((110, 50), (180, 64), (0, 0))
    close = call(root + "/EraseButton", "Quillmoor::MenuPanel", "Close")
    panel = obj("ErasePanel", stretch(), image(None, [0.05, 0.05, 0.1, 0.65]), active=False, children=[
        obj("Window", rect((0, 0), (640, 360)), image("ui/panel"), children=[
            obj("Question", rect((0, 50), (470, 150)), language_switch(panel_path + "/Window/Question"),
                children=[text("LabelRu", "Стереть весь прогресс?\nЗвёзды, монеты и покупки пропадут.",
                               (0, 0), (470, 150), 26, wrap=True),
                          text("LabelEn", "Erase all progress?\nStars, coins and purchases will be lost.",
                               (0, 0), (470, 150), 26, wrap=True)]),
        ]),
        labelled_button(panel_path + "/Yes", (-130, -100), (200, 80), "ui/button/orange/normal",
                        [erase_call, close], "Стереть", "Erase"),
        labelled_button(panel_path + "/No", (130, -100), (200, 80), "ui/button/green/normal", [close],
                        "Отмена", "Keep"),
    ])
    return erase_button, panel, panel_path + "/No"


def loading_cover(name="Cover"):
    return obj(name, stretch(), image(None, [0.08, 0.06, 0.14, 0.92]), active=False, children=[
        obj("Spinner", rect((0, 0), (120, 120)), image("ui/spinner", raycast=False)),
    ])


def document(name, objects, music="menu"):
    return {"name": name, "settings": {"music": music}, "objects": objects}


# ---- the scenes ---------------------------------------------------------------------------------

INTRO_PAGES = [
    ("Высоко над облаками парит Квиллмур — край летающих лугов и тихих рек.",
     "High above the clouds floats Quillmoor, a land of flying meadows and quiet rivers."),
    ("Однажды ночью вихревая буря разорвала его на четыре мира.",
     "One night a vortex storm tore it apart into four worlds."),
    ("Беги, прыгай и стреляй, чтобы пройти луга, пустыню, льды и фабрику.",
     "Run, jump and shoot your way through the meadow, the desert, the ice and the factory."),
    ("Собирай монеты, зарабатывай звёзды и находи тайные этапы. В путь!",
     "Collect coins, earn stars and find the hidden stages. Off you go!"),
]


def intro():
    root = "Intro"
    book = root + "/Pages/Book"
    # Each page fills a screen-wide slot, so the neighbours lie off screen (nothing clips).
    page_width, page_height, panel_width = 1280, 300, 860
    pages = []
    for i, (ru, en) in enumerate(INTRO_PAGES, start=2):
        pages.append(obj("Page%d" % i, rect((page_width * (i - 2) + page_width / 2, 0), (panel_width, page_height),
                                           (0, 0.5)), image("ui/panel", raycast=False), children=[
            text("Ru%d" % i, ru, (0, 10), (panel_width - 140, page_height - 80), 32, wrap=True),
            text("En%d" % i, en, (0, 10), (panel_width - 140, page_height - 80), 32, wrap=True),
        ]))
    scroll = {"type": "ScrolMenu", "fields": {
        "scrollbar": {"ref": root + "/PageBar"},
        "ButtonRight": {"component": "Button", "ref": root + "/Next"},
        "ButtonLeft": {"component": "Button", "ref": root + "/Previous"}}}
    start_intro = {"type": "StartINTRO", "fields": {}}
    for i in range(2, 6):
        start_intro["fields"]["Ru%d" % i] = {"ref": "%s/Page%d/Ru%d" % (book, i, i)}
        start_intro["fields"]["En%d" % i] = {"ref": "%s/Page%d/En%d" % (book, i, i)}
    canvas = obj(root, {"type": "Canvas", "fields": {"sortOrder": 0}}, start_intro, children=[
        backdrop(1),
        obj("Logo", rect((0, 250), (520, 170)), image("ui/logo", raycast=False)),
        obj("Pages", rect((0, 10), (page_width, page_height)),
            {"type": "ScrollRect", "fields": {"content": {"ref": book},
                                              "horizontalScrollbar": {"component": "ScrollBar", "ref": root + "/PageBar"}}},
            image(None, [1, 1, 1, 0]), children=[
                obj("Book", rect((0, 0), (page_width * 4, page_height), (0, 0.5), (0, 0.5), (0, 0.5)), scroll,
                    children=pages)]),
        obj("PageBar", rect((0, -170), (320, 14)), image("ui/slider/track"),
            {"type": "ScrollBar", "fields": {"size": 0.25, "direction": "LeftToRight",
                                             "handleRect": {"ref": root + "/PageBar/Handle"}}},
            children=[obj("Handle", rect((0, 0), (0, 0), (0, 0), (0.25, 1)), image("ui/slider/fill", raycast=False))]),
        icon_button("Previous", (-520, 10), "ui/round_button/blue/normal", "ui/icon/arrow_left",
                    [call(book, "ScrolMenu", "LeftSlide")]),
        icon_button("Next", (520, 10), "ui/round_button/blue/normal", "ui/icon/arrow_right",
                    [call(book, "ScrolMenu", "RightSlide")]),
        labelled_button(root + "/Continue", (0, -265), (300, 90), "ui/button/green/normal",
                        [call(root, "StartINTRO", "ExitLevel")], "Начать", "Start", font=32),
    ])
    return document("Intro", [camera(), canvas, first_selection("FirstSelection", root + "/Continue"),
                              first_selection("FirstSelectionVertical", root + "/Continue", "Vertical"), fader()])


def loading(name, scene_to_load):
    root = "Loading"
    return document(name, [camera(), obj(root, {"type": "Canvas", "fields": {"sortOrder": 0}}, children=[
        backdrop(1),
        obj("Logo", rect((0, 120), (560, 180)), image("ui/logo", raycast=False)),
        obj("Bar", rect((0, -110), (520, 30)), image("ui/slider/track", raycast=False),
            {"type": "Quillmoor::LoadingBar", "fields": {"fill": {"component": "Image", "ref": root + "/Bar/Fill"}}},
            children=[obj("Fill", rect((0, 0), (-12, -12), (0, 0), (1, 1)),
                          {"type": "Image", "fields": {"sprite": "ui/slider/fill", "raycastTarget": False,
                                                       "fillMethod": "Horizontal", "fillAmount": 0}})]),
        obj("Text", rect((0, -170), (600, 60)), language_switch(root + "/Text"),
            children=[text("LabelRu", "Загрузка...", (0, 0), (600, 60), 36, WHITE, shadow=True),
                      text("LabelEn", "Loading...", (0, 0), (600, 60), 36, WHITE, shadow=True)]),
    ]), obj("Loader", {"type": "Corvane::Ledgeworks::LoadingScreen_Mobile",
                        "fields": {"sceneToLoad": scene_to_load, "changeSceneDelay": 1}})])


def start_screen(name):
    root = "StartScreen"
    audio = root + "/AudioPanel"
    menu = "Menu"
    text_menu = []
    entries = [("Play", "Играть", "Play"), ("Shop", "Магазин", "Shop"), ("Settings", "Звук", "Sound"),
               ("Rate", "Оценить", "Rate us")]
    buttons = []
    specs = {
        "Play": ((0, -10), (340, 110), "ui/button/green/normal", [call(menu, "Quillmoor::MainMenu_Mobile", "LevelSelect")], 40),
        "Shop": ((0, -140), (300, 90), "ui/button/orange/normal", [call(root, "StartPlay", "ShopScene")], 32),
        "Settings": ((-380, -230), (112, 120), "ui/round_button/blue/normal", [call(root, "StartPlay", "AudioSettingsOn")], 22),
        "Rate": ((380, -230), (112, 120), "ui/round_button/blue/normal", [call(root, "StartPlay", "RateUs")], 22),
    }
    icons = {"Settings": "ui/icon/music", "Rate": "ui/icon/star"}
    for key, ru, en in entries:
        at, size, sprite, calls, font = specs[key]
        children = []
        if key in icons:
            children.append(obj("Icon", rect((0, 6), (56, 56)), image(icons[key], raycast=False)))
            label_at, label_size, color, shadow = (0, -86), (200, 40), WHITE, True
        else:
            label_at, label_size, color, shadow = (0, 4), (size[0], 60), WHITE, True
        children += [text("LabelRu", ru, label_at, label_size, font, color, shadow=shadow),
                     text("LabelEn", en, label_at, label_size, font, color, shadow=shadow)]
        buttons.append(button(key + "Button", at, size, sprite, calls, children))
    for language in ("LabelRu", "LabelEn"):
        for key, _, _ in entries:
            text_menu.append({"ref": "%s/%sButton/%s" % (root, key, language)})
    language_buttons = [
        button("EnglishButton", (-120, 290), (200, 70), "ui/button/blue/normal", [call(root, "StartPlay", "English")],
               [text("Label", "English", (0, 4), (190, 56), 26, WHITE)], anchor=(0.5, 0.5)),
        button("RussianButton", (120, 290), (200, 70), "ui/button/blue/normal", [call(root, "StartPlay", "Russia")],
               [text("Label", "Русский", (0, 4), (190, 56), 26, WHITE)], anchor=(0.5, 0.5)),
        obj("EnglishChosen", rect((-120, 245), (40, 40)), image("ui/icon/check", raycast=False)),
        obj("RussianChosen", rect((120, 245), (40, 40)), image("ui/icon/check", raycast=False)),
    ]
    sliders = []
    for kind, label_ru, label_en, y, op in (("Music", "Музыка", "Music", 35, "SawM"), ("Sound", "Звуки", "Sounds", -45, "SawS")):
        path = "%s/Window/%sSlider" % (audio, kind)
        sliders.append(obj("%sLabel" % kind, rect((-190, y), (200, 50)), language_switch("%s/Window/%sLabel" % (audio, kind)),
                           children=[text("LabelRu", label_ru, (0, 0), (200, 50), 28),
                                     text("LabelEn", label_en, (0, 0), (200, 50), 28)]))
        sliders.append(obj("%sSlider" % kind, rect((90, y), (320, 32)), image("ui/slider/track"),
                           {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0.2, "direction": "LeftToRight",
                                                         "fillRect": {"ref": path + "/Fill"}, "handleRect": {"ref": path + "/Handle"},
                                                         "onValueChanged": [call(path, "Volume" + kind, op)]}},
                           {"type": "Volume" + kind, "fields": {}}, children=[
                               obj("Fill", rect((0, 0), (0, -12), (0, 0), (0.5, 1)), image("ui/slider/fill", raycast=False)),
                               obj("Handle", rect((0, 0), (48, 48)), image("ui/slider/knob", raycast=False))]))
    audio_panel = obj("AudioPanel", stretch(), image(None, [0.05, 0.05, 0.1, 0.6]), active=False, children=[
        obj("Window", rect((0, 0), (640, 380)), image("ui/panel"), children=[
            obj("Title", rect((0, 118), (500, 60)), language_switch(audio + "/Window/Title"),
                children=[text("LabelRu", "Звук", (0, 0), (500, 60), 36), text("LabelEn", "Sound", (0, 0), (500, 60), 36)]),
            *sliders,
            icon_button("CloseButton", (0, -118), "ui/round_button/orange/normal", "ui/icon/close",
                        [call(root, "StartPlay", "AudioSettingsOf")], (88, 92)),
        ])])
    start_play = {"type": "StartPlay", "fields": {
        "AudioPanel": {"ref": audio},
        "EnObj": {"ref": root + "/EnglishChosen"}, "RuObj": {"ref": root + "/RussianChosen"},
        "EnButton": {"component": "Button", "ref": root + "/EnglishButton"},
        "RuButton": {"component": "Button", "ref": root + "/RussianButton"},
        "TextMenu": text_menu}}
    canvas = obj(root, {"type": "Canvas", "fields": {"sortOrder": 0}}, start_play, children=[
        backdrop(1),
        obj("Logo", rect((0, 160), (600, 200)), image("ui/logo", raycast=False)),
        *buttons,
        icon_button("QuitButton", (-560, 290), "ui/round_button/orange/normal", "ui/icon/close",
                    [call(menu, "Quillmoor::MainMenu_Mobile", "QuitGame")], (96, 100)),
        *language_buttons,
        audio_panel,
    ])
    return document(name, [
        camera(), canvas,
        obj(menu, {"type": "Quillmoor::MainMenu_Mobile",
                   "fields": {"startLevel": "LevelSelect", "levelSelect": "LevelSelect", "playerLives": 3}}),
        first_selection("FirstSelection", root + "/PlayButton"),
        first_selection("FirstSelectionVertical", root + "/PlayButton", "Vertical"),
        back_keys(None, [audio + "/Window/CloseButton"]),
        fader()])


def world_menu():
    root = "WorldMenu"
    control = {"type": "MainManuControlScript", "fields": {}}
    worlds = []
    boards = []
    arrows = {
        # name: (world panel it sits on, side, operation)
        "ButtonM2": (1, 1, "ExitM2"), "ButtonM1": (2, -1, "ExitM1"), "ButtonM3": (2, 1, "ExitM3"),
        "ButtonM2E": (3, -1, "ExitM2E"), "ButtonM4": (3, 1, "ExitM4"), "ButtonM3E": (4, -1, "ExitM3E"),
    }
    board_types = ["StarControl", "StarControl2", "StarControl3", "StarControl4"]
    for w in range(1, 5):
        world = "%s/World%d" % (root, w)
        board_path = world + "/Board"
        first = 15 * (w - 1) + 1
        board = {"type": board_types[w - 1], "fields": {}}
        mark_prefix = "" if w == 1 else str(w)
        star_field = "Star"
        level_buttons = []
        for k in range(1, 16):
            n = first + k - 1
            column, row = (k - 1) % 5, (k - 1) // 5
            x = -440 + column * 220
            y = 185 - row * 145 + (24 if column % 2 else 0)
            path = "%s/Level%d" % (board_path, n)
            stars = []
            for s in range(3):
                index = 3 * (k - 1) + s + 1
                # Stars are buttons only to show as earned; keys and pads pass over them.
                stars.append(button("Star%d" % s, (-34 + 34 * s, -62), (34, 34), "ui/star/full", [], interactable=False,
                                    colors={"disabledColor": DIM_STAR, "normalColor": WHITE, "navigable": False,
                                            "selectedScale": 1.0}))
                board["fields"]["%s%d" % (star_field, index)] = {"component": "Button", "ref": "%s/Star%d" % (path, s)}
            level_buttons.append(button("Level%d" % n, (x, y), (110, 110), "ui/level/open",
                                        [call(root + "/Loader", "Loader", "loadScene", n)],
                                        [text("Number", str(n), (0, 6), (100, 60), 40, WHITE, shadow=True), *stars],
                                        interactable=(n == 1), colors={"disabledColor": UNLIT}))
            if k >= 2:
                board["fields"]["level0%dButton" % n] = {"component": "Button", "ref": path}
        extra = 60 + w
        extra_path = "%s/Extra%d" % (board_path, extra)
        level_buttons.append(button("Extra%d" % extra, (0, -255), (150, 76), "ui/button/blue/normal",
                                    [call(root + "/Loader", "Loader", "loadScene", extra)],
                                    [obj("Icon", rect((-32, 4), (48, 48)), image("ui/icon/star", raycast=False)),
                                     text("Number", "?", (24, 4), (50, 56), 34, WHITE, shadow=True)],
                                    interactable=False, colors={"disabledColor": UNLIT}))
        board["fields"]["level0b%dButton" % w] = {"component": "Button", "ref": extra_path}
        level_buttons.append(obj("Passed", rect((100, -255), (48, 48)), image("ui/icon/check", raycast=False), active=False))
        board["fields"]["BOk%d" % w] = {"ref": board_path + "/Passed"}
        if w < 4:
            next_first = 15 * w + 1
            board["fields"]["level0%dButton" % next_first] = {
                "component": "Button", "ref": "%s/World%d/Board/Level%d" % (root, w + 1, next_first)}
        world_arrows = []
        for name, (on, side, op) in arrows.items():
            if on == w:
                world_arrows.append(icon_button(name, (side * 570, 0), "ui/round_button/blue/normal",
                                                "ui/icon/arrow_right" if side > 0 else "ui/icon/arrow_left",
                                                [call(root, "MainManuControlScript", op)]))
        ru, en = WORLD_NAMES[w - 1][1], WORLD_NAMES[w - 1][0]
        worlds.append(obj("World%d" % w, stretch(), active=(w == 1), children=[
            backdrop(w),
            obj("Ribbon", rect((0, 300), (520, 96)), image("ui/ribbon", raycast=False), children=[
                obj("Title", rect((0, 6), (480, 60)), language_switch(world + "/Ribbon/Title"), children=[
                    text("LabelRu", "Мир %d · %s" % (w, ru), (0, 0), (480, 60), 34, WHITE, shadow=True),
                    text("LabelEn", "World %d · %s" % (w, en), (0, 0), (480, 60), 34, WHITE, shadow=True)])]),
            obj("Board", rect((0, -10), (1100, 560)), board, children=level_buttons),
        ]))
        control["fields"]["levelMir" if w == 1 else "levelMir%d" % w] = {"ref": world}
        boards.append(world_arrows)
    for name, (on, _, _) in arrows.items():
        control["fields"][name] = {"ref": "%s/World%d/%s" % (root, on, name)}
    # Right arrows of world 2 and 3 share a place: the later sibling is drawn over and takes the
    # press, so ButtonM3 (world 2 -> 3) comes after ButtonM4, which ExitM2E also leaves on.
    for w, world_arrows in enumerate(boards, start=1):
        worlds[w - 1]["children"].extend(world_arrows)
    arrows_of_2_and_3 = []
    for w in (2, 3):
        panel = worlds[w - 1]
        moved = [c for c in panel["children"] if c["name"] in ("ButtonM4",)]
        panel["children"] = [c for c in panel["children"] if c["name"] not in ("ButtonM4",)]
        arrows_of_2_and_3 += moved
    # ButtonM4 lives on world 3, but ExitM2E shows it over world 2 too: it sits below the worlds'
    # own arrows in the canvas so world 2's ButtonM3 stays on top.
    control["fields"]["ButtonM4"] = {"ref": root + "/ButtonM4"}
    erase, erase_panel, no_path = confirm_panel(root, root, call(root, "MainManuControlScript", "ResetProgress"))
    canvas = obj(root, {"type": "Canvas", "fields": {"sortOrder": 0}}, control, children=[
        *arrows_of_2_and_3[:0], *[w for w in worlds[:2]], *arrows_of_2_and_3, *[w for w in worlds[2:]],
        icon_button("BackButton", (80, -80), "ui/round_button/orange/normal", "ui/icon/home",
                    [call(root + "/Back", "Corvane::Ledgeworks::LoadLevelSelection_Mobile", "PlayGame")],
                    (96, 100), anchor=(0, 1)),
        icon_button("MapButton", (-80, -80), "ui/round_button/green/normal", "ui/icon/map",
                    [call(root + "/ToMap", "Corvane::Ledgeworks::LoadLevelSelection_Mobile", "PlayGame")],
                    (96, 100), anchor=(1, 1)),
        erase, erase_panel,
        obj("Back", {"type": "Corvane::Ledgeworks::LoadLevelSelection_Mobile",
                     "fields": {"_sceneToLoadOnPlay": "MainMenu_Mobile"}}),
        obj("ToMap", {"type": "Corvane::Ledgeworks::LoadLevelSelection_Mobile",
                      "fields": {"_sceneToLoadOnPlay": "LevelSelection_Mobile"}}),
        obj("Loader", {"type": "Loader", "fields": {"GoFader": {"ref": root + "/Cover"},
                                                    "LoadingImg": {"ref": root + "/Cover/Spinner"}}}),
        loading_cover(),
    ])
    return document("LevelSelect", [
        camera(), canvas,
        first_selection("FirstSelection", root + "/World1/Board/Level1"),
        first_selection("FirstSelectionVertical", root + "/World1/Board/Level1", "Vertical"),
        back_keys(root + "/BackButton", [root + "/ErasePanel/No"]),
        fader()])


def level_map():
    root = "LevelMap"
    pages_path = root + "/Pages/Book"
    manager = {"type": "LevelSelectManager", "fields": {
        "Color": [1, 0.86, 0.3, 1], "GoFader": {"ref": root + "/Cover"}, "LoadingImg": {"ref": root + "/Cover/Spinner"}}}
    pages = []
    page_width = 1280
    for w in range(1, 5):
        page = "%s/World%d" % (pages_path, w)
        buttons = []
        for k in range(1, 16):
            n = 15 * (w - 1) + k
            column, row = (k - 1) % 5, (k - 1) // 5
            path = "%s/Level_%d" % (page, n)
            stars = []
            for s in range(3):
                stars.append(obj("Star%d" % s, rect((-34 + 34 * s, -60), (34, 34)),
                                 image("ui/star/full", DIM_STAR, raycast=False)))
                manager["fields"]["CStar%d" % (3 * (n - 1) + s + 1)] = {"ref": "%s/Star%d" % (path, s)}
            buttons.append(button("Level_%d" % n, (-400 + column * 200, 118 - row * 142), (100, 100), "ui/level/open",
                                  [call(root, "LevelSelectManager", "loadScene", n)],
                                  [text("Number", str(n), (0, 6), (100, 60), 40, WHITE, shadow=True), *stars],
                                  interactable=(n == 1), colors={"disabledColor": UNLIT}))
            manager["fields"]["Level_%d" % n] = {"component": "Button", "ref": path}
        ru, en = WORLD_NAMES[w - 1][1], WORLD_NAMES[w - 1][0]
        pages.append(obj("World%d" % w, rect((page_width * (w - 1) + page_width / 2, 0), (1120, 600), (0, 0.5)),
                         image("ui/panel", raycast=False), children=[
            obj("Title", rect((0, 225), (600, 56)), language_switch(page + "/Title"), children=[
                text("LabelRu", "Мир %d · %s" % (w, ru), (0, 0), (600, 56), 32),
                text("LabelEn", "World %d · %s" % (w, en), (0, 0), (600, 56), 32)]),
            *buttons]))
    scroll = {"type": "ScrolMenu", "fields": {
        "scrollbar": {"ref": root + "/PageBar"},
        "ButtonRight": {"component": "Button", "ref": root + "/Next"},
        "ButtonLeft": {"component": "Button", "ref": root + "/Previous"}}}
    erase, erase_panel, _ = confirm_panel(root, root, call(root, "LevelSelectManager", "ResetProgress"))
    canvas = obj(root, {"type": "Canvas", "fields": {"sortOrder": 0}}, manager, children=[
        backdrop(1),
        obj("Pages", rect((0, -10), (page_width, 600)),
            {"type": "ScrollRect", "fields": {"content": {"ref": pages_path},
                                              "horizontalScrollbar": {"component": "ScrollBar", "ref": root + "/PageBar"}}},
            image(None, [1, 1, 1, 0]), children=[
                obj("Book", rect((0, 0), (page_width * 4, 600), (0, 0.5), (0, 0.5), (0, 0.5)), scroll, children=pages)]),
        obj("PageBar", rect((0, -335), (360, 14)), image("ui/slider/track"),
            {"type": "ScrollBar", "fields": {"size": 0.25, "direction": "LeftToRight",
                                             "handleRect": {"ref": root + "/PageBar/Handle"}}},
            children=[obj("Handle", rect((0, 0), (0, 0), (0, 0), (0.25, 1)), image("ui/slider/fill", raycast=False))]),
        icon_button("Previous", (-590, -10), "ui/round_button/blue/normal", "ui/icon/arrow_left",
                    [call(pages_path, "ScrolMenu", "LeftSlide")], (84, 90)),
        icon_button("Next", (590, -10), "ui/round_button/blue/normal", "ui/icon/arrow_right",
                    [call(pages_path, "ScrolMenu", "RightSlide")], (84, 90)),
        icon_button("BackButton", (70, -60), "ui/round_button/orange/normal", "ui/icon/home",
                    [call(root + "/Back", "Corvane::Ledgeworks::LoadLevelSelection_Mobile", "PlayGame")],
                    (84, 90), anchor=(0, 1)),
        icon_button("ShopButton", (-70, -60), "ui/round_button/green/normal", "ui/icon/shop",
                    [call(root + "/ToShop", "Corvane::Ledgeworks::LoadLevelSelection_Mobile", "PlayGame")],
                    (84, 90), anchor=(1, 1)),
        erase, erase_panel,
        obj("Back", {"type": "Corvane::Ledgeworks::LoadLevelSelection_Mobile",
                     "fields": {"_sceneToLoadOnPlay": "LevelSelect"}}),
        obj("ToShop", {"type": "Corvane::Ledgeworks::LoadLevelSelection_Mobile",
                       "fields": {"_sceneToLoadOnPlay": "ShopScene"}}),
        loading_cover(),
    ])
    return document("LevelSelection_Mobile", [
        camera(), canvas,
        first_selection("FirstSelection", pages_path + "/World1/Level_1"),
        first_selection("FirstSelectionVertical", pages_path + "/World1/Level_1", "Vertical"),
        back_keys(root + "/BackButton", [root + "/ErasePanel/No"]),
        fader(),
        obj("BestTimes", {"type": "Quillmoor::BestTimeBoard", "fields": {
            "map": {"component": "LevelSelectManager", "ref": root},
            "label": {"template": "templates/options/best_time.json"}}})])


def shop():
    root = "Shop"
    fields = {"moneyAmountText": {"component": "Text", "ref": root + "/Balance/Amount"}}
    cards = []
    weapons = [("1", "ui/icon/weapon1", "buyRifle1", "AmmoText", "buyButton1", "+20"),
               ("4", "ui/icon/weapon4", "buyRifle2", "AmmoText2", "buyButton2", "+10"),
               ("3", "ui/icon/weapon3", "buyRifle3", "AmmoText3", "buyButton3", "+5")]
    for i, (number, icon, operation, ammo_field, button_field, pack) in enumerate(weapons):
        card = "%s/Weapon%s" % (root, number)
        x = -400 + i * 400
        cards.append(obj("Weapon%s" % number, rect((x, 130), (340, 210)), image("ui/panel", raycast=False), children=[
            obj("Icon", rect((-90, 30), (110, 110)), image(icon, raycast=False)),
            text("Ammo", "0", (60, 50), (160, 50), 34),
            text("Pack", pack, (60, 5), (160, 40), 24, [0.45, 0.4, 0.5, 1]),
            button("Buy", (0, -54), (220, 64), "ui/button/green/normal", [call(root, "ShopControl", operation)],
                   [obj("Coin", rect((-60, 4), (40, 40)), image("ui/icon/coin", raycast=False)),
                    text("Price", "150", (20, 4), (110, 50), 30, WHITE, shadow=True)]),
        ]))
        fields[ammo_field] = {"component": "Text", "ref": card + "/Ammo"}
        fields[button_field] = {"component": "Button", "ref": card + "/Buy"}
    skins = [(1, "player/skin0/stand/0", "Skin_1", None, "buyButton4"),
             (2, "player/skin1/stand/0", "Skin_2", "600", "buyButton5"),
             (3, "player/skin2/stand/0", "Skin_3", "700", "buyButton6")]
    for i, (number, sprite, operation, price, button_field) in enumerate(skins):
        card = "%s/Skin%d" % (root, number)
        x = -400 + i * 400
        children = [
            obj("Character", rect((0, 58), (104, 104)), image(sprite, raycast=False)),
            obj("Owned", rect((120, 80), (90, 50)), children=[
                text("OkText", "", (0, 0), (90, 50), 28, [0.2, 0.55, 0.25, 1])]),
        ]
        wear = [obj("Icon", rect((0, 4), (44, 44)), image("ui/icon/check", raycast=False))]
        if price:
            children.append(obj("Price", rect((0, -32), (200, 44)), children=[
                obj("Coin", rect((-50, 0), (36, 36)), image("ui/icon/coin", raycast=False)),
                text("Amount", price, (20, 0), (110, 44), 28)]))
            fields["riflePrice%d" % (number + 3)] = {"ref": card + "/Price"}
        children.append(button("Choose", (0, -88), (200, 64), "ui/button/blue/normal",
                               [call(root, "ShopControl", operation)], wear))
        cards.append(obj("Skin%d" % number, rect((x, -160), (340, 260)), image("ui/panel", raycast=False),
                         children=children))
        fields[button_field] = {"component": "Button", "ref": card + "/Choose"}
        fields["ok_%d" % number] = {"ref": card + "/Owned"}
        fields["OkText_%d" % number] = {"component": "Text", "ref": card + "/Owned/OkText"}
    fields["Ads"] = {"component": "Button", "ref": root + "/AdsButton"}
    canvas = obj(root, {"type": "Canvas", "fields": {"sortOrder": 0}}, {"type": "ShopControl", "fields": fields}, children=[
        backdrop(2),
        obj("Ribbon", rect((-40, 312), (380, 90)), image("ui/ribbon", raycast=False), children=[
            obj("Title", rect((0, 6), (340, 60)), language_switch(root + "/Ribbon/Title"), children=[
                text("LabelRu", "Магазин", (0, 0), (340, 60), 36, WHITE, shadow=True),
                text("LabelEn", "Shop", (0, 0), (340, 60), 36, WHITE, shadow=True)])]),
        obj("Balance", rect((-130, -60), (220, 64), (1, 1)), image("ui/panel", raycast=False), children=[
            obj("Coin", rect((-80, 0), (48, 48)), image("ui/icon/coin", raycast=False)),
            text("Amount", "0", (30, 0), (150, 56), 34, align="MiddleLeft")]),
        *cards,
        button("AdsButton", (-355, -60), (200, 64), "ui/button/orange/normal", [call(root, "ShopControl", "UserOptToWatchAd")],
               [obj("Icon", rect((-58, 4), (44, 44)), image("ui/icon/video", raycast=False)),
                text("Reward", "+250", (26, 4), (110, 50), 28, WHITE, shadow=True)], interactable=False, anchor=(1, 1)),
        icon_button("BackButton", (70, -60), "ui/round_button/orange/normal", "ui/icon/home",
                    [call(root, "ShopControl", "exitShop")], (84, 90), anchor=(0, 1)),
    ])
    return document("ShopScene", [
        camera(), canvas,
        first_selection("FirstSelection", root + "/Weapon1/Buy"),
        first_selection("FirstSelectionVertical", root + "/Weapon1/Buy", "Vertical"),
        back_keys(root + "/BackButton"),
        fader()])


# ---- the options screen ---------------------------------------------------------------------------

OPTIONS_TEMPLATE = os.path.join(ROOT, "content", "templates", "menus", "options_panel.json")
ON_OFF = (["Off", "On"], ["Выкл.", "Вкл."])
# (object, option key, English label, Russian label, English choices, Russian choices); choices in
# the order of the option's allowed values.
OPTION_ROWS = [
    ("Shake", "opt_shake", "Screen shake", "Тряска экрана", ["Full", "Reduced", "Off"], ["Полная", "Слабая", "Выкл."]),
    ("Flashes", "opt_flashes", "Flashes", "Вспышки", ["Full", "Reduced"], ["Полные", "Слабые"]),
    ("Speed", "opt_speed", "Game speed", "Скорость игры", ["100 %", "90 %", "80 %", "70 %"],
     ["100 %", "90 %", "80 %", "70 %"]),
    ("Fullscreen", "fullscreen", "Fullscreen", "Во весь экран", *ON_OFF),
    ("Vsync", "opt_vsync", "Vertical sync", "Верт. синхронизация", ["Off", "On"], ["Выкл.", "Вкл."]),
    ("FrameRate", "opt_fps", "Frame rate", "Частота кадров", *ON_OFF),
    ("FocusPause", "opt_focusPause", "Pause when inactive", "Пауза вне окна", *ON_OFF),
    ("Timer", "opt_timer", "Level timer", "Таймер уровня", *ON_OFF),
    ("Ghost", "opt_ghost", "Ghost of best run", "Призрак рекорда", *ON_OFF),
]
OPTION_DEFAULT_CHOICE = {"opt_speed": 0, "opt_vsync": 1, "opt_focusPause": 1, "opt_ghost": 1}
# The rows share the window's height between the title and the close button.
OPTION_ROW_STEP = min(64, 406 // (len(OPTION_ROWS) - 1))
OPTION_ROW_HEIGHT = min(56, OPTION_ROW_STEP - 6)


# (action, English label, Russian label, default cells in English, in Russian); the actions of
# options/ControlKeys.cpp, in its order. The cells write their keys themselves, in the chosen
# language, into one label (keys are printed in Latin letters either way); the texts here are the
# defaults the cells show before their first frame.
CONTROL_ROWS = [
    ("left", "Move left", "Влево", ("←, A", "D-pad ←"), ("←, A", "Крест ←")),
    ("right", "Move right", "Вправо", ("→, D", "D-pad →"), ("→, D", "Крест →")),
    ("up", "Up, doors", "Вверх, двери", ("↑, W", "D-pad ↑"), ("↑, W", "Крест ↑")),
    ("down", "Down", "Вниз", ("↓, S", "D-pad ↓"), ("↓, S", "Крест ↓")),
    ("jump", "Jump, confirm", "Прыжок, выбор", ("Space, J", "A"), ("Пробел, J", "A")),
    ("fire", "Shoot", "Выстрел", ("F, K", "X"), ("F, K", "X")),
    ("switch", "Switch weapon", "Смена оружия", ("Q", "Y"), ("Q", "Y")),
    ("run", "Run", "Бег", ("L Shift, L", "RB"), ("Л. Shift, L", "RB")),
    ("pause", "Pause, close", "Пауза, закрыть", ("Esc, P", "Start"), ("Esc, P", "Start")),
    ("back", "Back", "Назад", ("Backspace", "B"), ("Backspace", "B")),
    ("confirm", "Confirm (keys)", "Выбор (клавиши)", ("Enter", None), ("Enter", None)),
    ("fullscreen", "Fullscreen", "Во весь экран", ("F11", None), ("F11", None)),
]


def control_cell(path, page, action, pad, at, size, shown):
    name = path.rsplit("/", 1)[-1]
    cell = button(name, at, size, "ui/button/blue/normal", [call(path, "Quillmoor::ControlBinding", "Listen")],
                  [text("Label", shown, (0, 2), (size[0] - 16, size[1] - 4), 20, WHITE, shadow=True)])
    cell["components"].append({"type": "Quillmoor::ControlBinding", "fields": {
        "action": action, "pad": pad, "label": {"component": "Text", "ref": path + "/Label"},
        "page": {"component": "Quillmoor::ControlsPage", "ref": page}}})
    return cell


def two_language_text(path, en, ru, at, size, font, color=INK, wrap=False):
    name = path.rsplit("/", 1)[-1]
    return obj(name, rect(at, size), language_switch(path), children=[
        text("LabelRu", ru, (0, 0), size, font, color, wrap=wrap), text("LabelEn", en, (0, 0), size, font, color, wrap=wrap)])


def controls_page(root):
    """The controls page over the options screen: a key cell and a pad cell per action, the prompt
    that waits for the next key or button, a reset to the defaults and one line of news."""
    page = root + "/Controls"
    window = page + "/Screen/Window"
    rows = []
    for i, (action, en, ru, cells_en, _) in enumerate(CONTROL_ROWS):
        y = 196 - i * 36
        rows.append(two_language_text("%s/%sLabel" % (window, action), en, ru, (-250, y), (340, 32), 22))
        rows.append(control_cell("%s/%sKey" % (window, action), page, action, False, (65, y), (260, 32), cells_en[0]))
        if cells_en[1]:
            rows.append(control_cell("%s/%sPad" % (window, action), page, action, True, (300, y), (180, 32),
                                     cells_en[1]))
    prompt_box = page + "/Screen/Prompt/Box"
    prompt = obj("Prompt", stretch(), image(None, [0.05, 0.05, 0.1, 0.6]), active=False, children=[
        obj("Box", rect((0, 0), (720, 280)), image("ui/panel"), children=[
            two_language_text(prompt_box + "/Question", "Press a key", "Нажмите клавишу", (0, 68), (640, 70), 26,
                              wrap=True),
            text("KeyLegend", "Esc", (-60, 14), (70, 36), 22),
            two_language_text(prompt_box + "/Hint", "cancels", "— отмена", (40, 14), (130, 36), 22),
            labelled_button(prompt_box + "/Clear", (-130, -70), (220, 64), "ui/button/orange/normal",
                            [call(page, "Quillmoor::ControlsPage", "ClearBinding")], "Убрать", "Clear"),
            labelled_button(prompt_box + "/Cancel", (130, -70), (220, 64), "ui/button/blue/normal",
                            [call(page, "Quillmoor::ControlsPage", "CancelPrompt")], "Отмена", "Cancel")])])
    screen = obj("Screen", stretch(), image(None, [0.05, 0.05, 0.1, 0.7]), active=False, children=[
        obj("Window", rect((0, -6), (1000, 700)), image("ui/panel"), children=[
            two_language_text(window + "/Title", "Controls", "Управление", (0, 274), (500, 44), 30),
            two_language_text(window + "/KeysHeading", "Keyboard", "Клавиатура", (65, 234), (260, 32), 22),
            two_language_text(window + "/PadHeading", "Gamepad", "Геймпад", (300, 234), (180, 32), 22),
            *rows,
            two_language_text(window + "/Message", "", "", (0, -230), (760, 28), 20),
            labelled_button(window + "/Reset", (-200, -268), (280, 56), "ui/button/orange/normal",
                            [call(page, "Quillmoor::ControlsPage", "ResetDefaults")], "По умолчанию", "Defaults", font=24),
            icon_button("CloseButton", (200, -268), "ui/round_button/orange/normal", "ui/icon/close",
                        [call(page, "Quillmoor::ControlsPage", "Close")], (80, 86))]),
        prompt])
    return obj("Controls", stretch(), {"type": "Quillmoor::MenuPanel", "fields": {
        "panel": {"ref": page + "/Screen"}, "firstSelected": {"ref": window + "/leftKey"}}},
        {"type": "Quillmoor::ControlsPage", "fields": {
            "prompt": {"ref": page + "/Screen/Prompt"},
            "promptEn": {"component": "Text", "ref": prompt_box + "/Question/LabelEn"},
            "promptRu": {"component": "Text", "ref": prompt_box + "/Question/LabelRu"},
            "messageEn": {"component": "Text", "ref": window + "/Message/LabelEn"},
            "messageRu": {"component": "Text", "ref": window + "/Message/LabelRu"}}},
        children=[screen])


FRAME = os.path.join(ROOT, "content", "levels", "frame.json")


def level_touch_controls():
    """The fields of the level frame's on-screen controls, so the editor's own copy looks the same."""
    with open(FRAME, encoding="utf-8") as source:
        frame = json.load(source)
    pending = list(frame.get("objects", []))
    while pending:
        o = pending.pop()
        for component in o.get("components", []):
            if component.get("type") == "OnScreenControls":
                return component.get("fields", {})
        pending += o.get("children", [])
    raise SystemExit("content/levels/frame.json has no OnScreenControls")


def touch_layout_editor(root):
    """The touch layout editor over the options screen: a toolbar at the top of the frame over
    the level, and the controls themselves, which the editor draws and the fingers drag."""
    editor = root + "/TouchLayout"
    window = editor + "/Screen/Toolbar"
    component = "Quillmoor::TouchLayoutEditor"
    tools = [
        ("Previous", "◀", -390, call(editor, component, "PickPrevious")),
        ("Next", "▶", -328, call(editor, component, "PickNext")),
        ("Left", "←", -250, call(editor, component, "Nudge", 0)),
        ("Right", "→", -188, call(editor, component, "Nudge", 1)),
        ("Up", "↑", -126, call(editor, component, "Nudge", 2)),
        ("Down", "↓", -64, call(editor, component, "Nudge", 3)),
        ("Smaller", "−", 14, call(editor, component, "Smaller")),
        ("Bigger", "+", 76, call(editor, component, "Bigger")),
        ("Fainter", "−", 154, call(editor, component, "Fainter")),
        ("Stronger", "+", 216, call(editor, component, "Stronger")),
    ]
    buttons = [button(name, (x, -25), (56, 54), "ui/button/blue/normal", [binding],
                      [text("Label", sign, (0, 3), (46, 46), 28, WHITE, shadow=True)])
               for name, sign, x, binding in tools]
    toolbar = obj("Toolbar", rect((0, 268), (980, 150)), image("ui/panel"), children=[
        two_language_text(window + "/Picked", "Jump", "Прыжок", (-235, 35), (360, 40), 26),
        two_language_text(window + "/Size", "Size 100 %", "Размер 100 %", (40, 35), (170, 36), 20),
        two_language_text(window + "/Opacity", "Opacity 100 %", "Яркость 100 %", (225, 35), (180, 36), 20),
        *buttons,
        labelled_button(window + "/Reset", (300, -25), (120, 54), "ui/button/orange/normal",
                        [call(editor, component, "ResetDefaults")], "Сброс", "Reset", font=22),
        icon_button("Done", (390, -25), "ui/round_button/green/normal", "ui/icon/check",
                    [call(editor, component, "Close")], (60, 64))])
    # Where there is no level behind the options (the start screen), world 1's scenery stands in.
    backdrop = obj("Backdrop", stretch(), active=False, children=[
        obj(name, rect((0, 0), (0, 0), (0, 0), (1, top)), image(sprite, raycast=False))
        for name, sprite, top in (("Sky", "bg/world1/sky", 1), ("Far", "bg/world1/far", 0.667),
                                  ("Near", "bg/world1/near", 0.556), ("Front", "bg/world1/foreground", 0.39))])
    screen = obj("Screen", stretch(), active=False, children=[backdrop, toolbar])
    fields = dict(level_touch_controls())
    return obj("TouchLayout", stretch(),
               {"type": "Quillmoor::MenuPanel", "fields": {
                   "panel": {"ref": editor + "/Screen"}, "firstSelected": {"ref": window + "/Next"}}},
               {"type": component, "fields": {
                   "model": {"component": "OnScreenControls", "ref": editor},
                   "covers": [{"ref": root + "/Screen"}],
                   "backdrop": {"ref": editor + "/Screen/Backdrop"},
                   "nameEn": {"component": "Text", "ref": window + "/Picked/LabelEn"},
                   "nameRu": {"component": "Text", "ref": window + "/Picked/LabelRu"},
                   "sizeEn": {"component": "Text", "ref": window + "/Size/LabelEn"},
                   "sizeRu": {"component": "Text", "ref": window + "/Size/LabelRu"},
                   "opacityEn": {"component": "Text", "ref": window + "/Opacity/LabelEn"},
                   "opacityRu": {"component": "Text", "ref": window + "/Opacity/LabelRu"}}},
               {"type": "OnScreenControls", "enabled": False, "fields": fields},
               children=[screen])


def options_panel():
    """The options screen as a template: a closed panel over whatever screen holds it, opened by
    its MenuPanel and closed by its OptionsScreen (which Escape and Back reach first); every row is
    a button that steps its option to the next choice."""
    root = "OptionsPanel"
    window = root + "/Screen/Window"
    rows = []
    height = OPTION_ROW_HEIGHT
    for i, (name, key, en, ru, choices_en, choices_ru) in enumerate(OPTION_ROWS):
        y = 190 - i * OPTION_ROW_STEP
        label_path = "%s/%sLabel" % (window, name)
        rows.append(obj(name + "Label", rect((-170, y), (400, height)), language_switch(label_path), children=[
            text("LabelRu", ru, (0, 0), (400, height), 26), text("LabelEn", en, (0, 0), (400, height), 26)]))
        path = "%s/%s" % (window, name)
        shown = OPTION_DEFAULT_CHOICE.get(key, 0)
        value = button(name, (220, y), (250, height), "ui/button/blue/normal",
                       [call(path, "Quillmoor::OptionChoice", "Next")],
                       [text("LabelRu", choices_ru[shown], (0, 3), (230, height - 8), 24, WHITE, shadow=True),
                        text("LabelEn", choices_en[shown], (0, 3), (230, height - 8), 24, WHITE, shadow=True)])
        value["components"].append(language_switch(path))
        value["components"].append({"type": "Quillmoor::OptionChoice", "fields": {
            "option": key, "choicesEn": choices_en, "choicesRu": choices_ru,
            "labelEn": {"component": "Text", "ref": path + "/LabelEn"},
            "labelRu": {"component": "Text", "ref": path + "/LabelRu"}}})
        rows.append(value)
    close = icon_button("CloseButton", (0, -290), "ui/round_button/orange/normal", "ui/icon/close",
                        [call(root, "Quillmoor::OptionsScreen", "Close")], (80, 86))
    controls = labelled_button(window + "/ControlsButton", (-250, -264), (220, 48), "ui/button/blue/normal",
                               [call(root + "/Controls", "Quillmoor::MenuPanel", "Open")], "Управление", "Controls",
                               font=22)
    touch = labelled_button(window + "/TouchLayoutButton", (250, -264), (220, 48), "ui/button/blue/normal",
                            [call(root + "/TouchLayout", "Quillmoor::TouchLayoutEditor", "Open")], "Кнопки экрана",
                            "Touch layout", font=22)
    screen = obj("Screen", stretch(), image(None, [0.05, 0.05, 0.1, 0.7]), active=False, children=[
        obj("Window", rect((0, -6), (880, 680)), image("ui/panel"), children=[
            obj("Title", rect((0, 250), (500, 56)), language_switch(window + "/Title"), children=[
                text("LabelRu", "Настройки игры", (0, 0), (500, 56), 34),
                text("LabelEn", "Options", (0, 0), (500, 56), 34)]),
            *rows, controls, touch, close])])
    return obj(root, stretch(), {"type": "Quillmoor::MenuPanel", "fields": {
        "panel": {"ref": root + "/Screen"}, "firstSelected": {"ref": window + "/" + OPTION_ROWS[0][0]}}},
        {"type": "Quillmoor::OptionsScreen"}, children=[screen, controls_page(root), touch_layout_editor(root)])


def ending():
    """After the last world: the four worlds whole again and what the player gathered on the way."""
    root = "Ending"
    board = root + "/Board"
    totals = {"type": "Quillmoor::EndingScreen", "fields": {
        "starsText": {"component": "Text", "ref": board + "/Stars/Value"},
        "extraStagesText": {"component": "Text", "ref": board + "/ExtraStages/Value"},
        "coinsText": {"component": "Text", "ref": board + "/Coins/Value"}}}
    rows = []
    for i, (name, icon, ru, en) in enumerate([("Stars", "ui/icon/star", "Звёзды", "Stars"),
                                              ("ExtraStages", "ui/icon/check", "Тайные этапы", "Extra stages"),
                                              ("Coins", "ui/icon/coin", "Монеты", "Coins")]):
        path = board + "/" + name
        rows.append(obj(name, rect((0, 70 - 80 * i), (560, 70)), language_switch(path), children=[
            obj("Icon", rect((-230, 0), (56, 56)), image(icon, raycast=False)),
            text("LabelRu", ru, (-40, 0), (300, 60), 30, align="MiddleLeft"),
            text("LabelEn", en, (-40, 0), (300, 60), 30, align="MiddleLeft"),
            text("Value", "0", (160, 0), (200, 60), 34, align="MiddleRight"),
        ]))
    canvas = obj(root, {"type": "Canvas", "fields": {"sortOrder": 0}}, totals, children=[
        backdrop(1),
        obj("Title", rect((0, 250), (1000, 110)), language_switch(root + "/Title"), children=[
            text("LabelRu", "Четыре мира снова вместе!", (0, 0), (1000, 110), 46, WHITE, shadow=True),
            text("LabelEn", "The four worlds are whole again!", (0, 0), (1000, 110), 46, WHITE, shadow=True)]),
        obj("Board", rect((0, -10), (680, 330)), image("ui/panel", raycast=False), children=rows),
        labelled_button(root + "/Continue", (0, -265), (320, 90), "ui/button/green/normal",
                        [call(root, "Quillmoor::EndingScreen", "Continue")], "К мирам", "To the worlds", font=32),
    ])
    return document("Ending", [camera(), canvas, first_selection("FirstSelection", root + "/Continue"),
                               first_selection("FirstSelectionVertical", root + "/Continue", "Vertical"),
                               back_keys(root + "/Continue"), fader()])


def with_options(scene, canvas_name, at, back_keys_name="BackKeys"):
    """Adds the options button at `at` and the options screen over everything on a menu scene's
    canvas; Escape and Back close the screen before anything else."""
    canvas = next(o for o in scene["objects"] if o.get("name") == canvas_name)
    opener = labelled_button(canvas_name + "/OptionsButton", at, (112, 120), "ui/round_button/blue/normal",
                             [call(canvas_name + "/OptionsPanel", "Quillmoor::MenuPanel", "Open")],
                             "Опции", "Options", icon="ui/icon/settings", font=22, label_at=(0, -86))
    canvas["children"] += [opener, {"template": "templates/menus/options_panel.json"}]
    return scene


def write_template(path, root):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(root, out, ensure_ascii=False, indent=1)
        out.write("\n")
    return path


def write(file_name, scene):
    path = os.path.join(SCENES, file_name)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(scene, out, ensure_ascii=False, indent=1)
        out.write("\n")
    return path


def main():
    written = [
        write("intro.json", intro()),
        write("loading_menu.json", loading("LoadingToLevel1_Mobile", "MainMenu_Mobile")),
        write("start_screen.json", with_options(start_screen("MainMenu_Mobile"), "StartScreen", (-545, -230))),
        write_template(OPTIONS_TEMPLATE, options_panel()),
        write("world_menu.json", world_menu()),
        write("level_map.json", level_map()),
        write("shop.json", shop()),
        write("ending.json", ending()),
    ]
    for path in written:
        print(os.path.relpath(path, ROOT))


if __name__ == "__main__":
    sys.exit(main())
