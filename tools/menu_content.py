#!/usr/bin/env python3
"""Writes the front end's content: the "MainMenu" and "LevelSelect" scenes, the menu's
button and dialogue templates, the four stable horses (scene copies and templates) and
the scenes not built yet. The scenes are large and regular, so they are generated here
rather than edited by hand; change this file and run it again:

    python3 tools/menu_content.py

Layout units are the canvas's reference pixels (1280 x 720, origin at the centre of an
anchor, y up).
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_json import write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
MENU = "MainMenu"

# ---------------------------------------------------------------------------------------
# Palette

INK = "#2b1a0c"
CREAM = "#fff4dd"
GOLD = "#ffd45a"
PANEL = "#14263acc"
BUTTON = "#e8a33c"
BUTTON_ALT = "#7cc0d8"
BUTTON_DARK = "#3d566e"
GREEN = "#7bc96f"
RED = "#e2775a"
DIM = "#0a1018b0"
# Every page and pop-up fades in over this many seconds and takes no pointer input until it
# has: the second click of a double click on the control that opened it lands on nothing.
OPENING_SECONDS = 0.25

# ---------------------------------------------------------------------------------------
# Building blocks


def ref(path, component=None, id_=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    if id_:
        r["id"] = id_
    return r


def asset(path):
    return {"asset": path}


def template(path, component=None):
    t = {"template": path}
    if component:
        t["component"] = component
    return t


def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def menu_call(method, argument=None):
    return call(ref(MENU, "TowerDefenseMainMenu"), method, argument)


def comp(type_, fields=None, id_=None, enabled=True):
    c = {"type": type_}
    if id_:
        c["id"] = id_
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def sky_fields(sky, fog_start=0.3, ground=None):
    """A camera's sky and fog: `sky` overhead, a paler haze of it at the horizon, and the
    distance fading into that haze from `fog_start` of the far plane on (the renderer keeps
    the fog in step with the far plane at every quality level). Dark skies haze less.
    `ground` (a colour) is the land the sky shows below the horizon past the scene's own
    ground, so the land runs on into the haze instead of ending against the sky."""
    rgb = [int(sky[i:i + 2], 16) for i in (1, 3, 5)]
    mix = 0.55 * max(rgb) / 255
    haze = "#%02x%02x%02x" % tuple(round(c + (236 - c) * mix) for c in rgb)
    fields = {"backgroundColor": sky, "fogColor": haze, "fogStart": fog_start}
    if ground:
        fields["groundColor"] = ground
    return fields


def obj(name, components=None, children=None, active=True, transform=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    f = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
         "sizeOffset": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return comp("UiRect", f)


def stretch(inset=0):
    return comp("UiRect", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeOffset": [-2 * inset, -2 * inset]})


def image(color, sprite=None, pointer=True):
    f = {"color": color}
    if sprite:
        f["sprite"] = asset("assets/ui/" + sprite + ".json")
    if not pointer:
        f["pointerTarget"] = False
    return comp("Image", f)


def text(value, size, color=CREAM, align="MiddleCenter", wrap=False):
    f = {"text": value, "fontSize": size, "color": color, "alignment": align}
    if wrap:
        f["wrap"] = True
    return comp("TextLabel", f)


def label(name, value, size, pos=(0, 0), box=None, color=CREAM, align="MiddleCenter", anchor=(0.5, 0.5), pivot=None,
          wrap=False):
    box = box or (900, size * 1.6)
    return obj(name, [rect(pos, box, anchor, pivot=pivot), text(value, size, color, align, wrap)])


def button(name, caption, pos, size, on_click, color=BUTTON, font=30, caption_color=INK, anchor=(0.5, 0.5),
           extra=None, active=True, sprite="ButtonShape", icon=None):
    children = [obj("Label", [stretch(), text(caption, font, caption_color)])]
    if icon:
        children.insert(0, obj("Icon", [rect((-size[0] / 2 + size[1] / 2 + 4, 0), (size[1] * 0.6, size[1] * 0.6)),
                                        image("#ffffff", icon, pointer=False)]))
        children[1] = obj("Label", [comp("UiRect", {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "anchoredPosition": [size[1] * 0.3, 0],
                                                    "sizeOffset": [-size[1] * 0.6, 0]}),
                                    text(caption, font, caption_color)])
    fields = {"onClick": on_click}
    if extra:
        fields.update(extra)
    return obj(name, [rect(pos, size, anchor), image(color, sprite), comp("Button", fields)], children, active=active)


def back_button(page_path, on_click=None):
    return button("Back", "Back", (110, 56), (180, 64), on_click or [menu_call("Back")], color=BUTTON_ALT,
                  anchor=(0, 0), icon="ArrowLeft")


def balances(page_path):
    """Coin and gem pills in the top-right corner; the page writes them when it shows."""
    def pill(name, x, sprite):
        return obj(name, [rect((x, -44), (170, 52), (1, 1)), image("#0d1b2acc", "Pill", pointer=False)], [
            obj("Icon", [rect((-58, 0), (38, 38)), image("#ffffff", sprite, pointer=False)]),
            obj("Amount", [rect((18, 0), (110, 44)), text("0", 28, CREAM, "MiddleLeft")]),
        ])
    return obj("Balances", None, [pill("Coins", -290, "Coin"), pill("Gems", -105, "Gem")])


def balance_fields(page_path):
    return {"currencyText": ref(page_path + "/Balances/Coins/Amount", "TextLabel"),
            "gemsCurrencyText": ref(page_path + "/Balances/Gems/Amount", "TextLabel")}


def heading(value):
    return label("Heading", value, 52, (44, -46), (800, 80), GOLD, "MiddleLeft", anchor=(0, 1), pivot=(0, 0.5))


def page_canvas(sort_order=10, shown=False):
    # Every page opens over a moment in which presses on it are swallowed: a double click
    # never acts on the page the first click opened.
    return comp("Canvas", {"sortOrder": sort_order, "openingSeconds": OPENING_SECONDS}, enabled=shown)


def page(name, page_type, fields, children, sort_order=10, shown=False):
    path = MENU + "/" + name
    f = {"canvas": ref(path, "Canvas")}
    f.update(fields)
    return obj(name, [page_canvas(sort_order, shown),
                      comp(page_type, f)], children)


def panel(name, pos, size, children, color=PANEL):
    return obj(name, [rect(pos, size), image(color, "Panel")], children)


def slider(name, pos, size, on_change, lo=0.0, hi=1.0, value=1.0, whole=False, path=""):
    me = path + "/" + name
    return obj(name, [rect(pos, size), image("#0b1622", "Pill"),
                      comp("Slider", {"fillRect": ref(me + "/Fill", "UiRect"),
                                      "handleRect": ref(me + "/Handle", "UiRect"),
                                      "minValue": lo, "maxValue": hi, "value": value, "wholeNumbers": whole,
                                      "onValueChanged": on_change})],
               [obj("Fill", [comp("UiRect", {"sizeOffset": [0, -10]}), image(GOLD, "Pill", pointer=False)]),
                obj("Handle", [comp("UiRect", {"sizeOffset": [30, 14]}), image(CREAM, "Circle", pointer=False)])])


def toggle(name, pos, caption, on_change, path):
    me = path + "/" + name
    return obj(name, [rect(pos, (300, 52)), image("#0b162200"),
                      comp("Toggle", {"graphic": ref(me + "/Box/Check", "Image"), "onValueChanged": on_change,
                                      "targetGraphic": ref(me + "/Box", "Image")})],
               [obj("Box", [rect((-124, 0), (44, 44)), image(CREAM, "ButtonShape")],
                    [obj("Check", [stretch(6), image("#3c8a32", "Check", pointer=False)])]),
                obj("Label", [rect((30, 0), (240, 44)), text(caption, 28, CREAM, "MiddleLeft")])])


# ---------------------------------------------------------------------------------------
# Horses: primitives, with the seven decorations switched off until worn

HORSES = [
    {"id": "bramble", "name": "Bramble", "coat": "#8b5a2b", "mane": "#2b1a0c", "price": 0, "gems": 20,
     "description": "A steady bay pony, happy on any trail."},
    {"id": "juniper", "name": "Juniper", "coat": "#b9b4ad", "mane": "#5d5853", "price": 250, "gems": 30,
     "description": "A quick grey mare with plenty of stamina."},
    {"id": "thistle", "name": "Thistle", "coat": "#b8642e", "mane": "#e8c48a", "price": 600, "gems": 40,
     "description": "A sure-footed chestnut who loves the hills."},
    {"id": "midnight", "name": "Midnight", "coat": "#2a2a33", "mane": "#0d0d10", "price": 1500, "gems": 60,
     "description": "A proud black stallion, the fastest in the stable."},
]

ITEMS = ["Saddle", "Armour", "Mane", "Carriage", "Reins", "HornLeft", "HornRight"]
ITEM_TITLES = ["Saddle", "Armour", "Flowing mane", "Carriage", "Reins", "Left horn", "Right horn"]


def tf(pos=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0)):
    return {"position": list(pos), "rotation": list(rot), "scale": list(scale)}


def mesh(kind, material):
    return comp("MeshRenderer", {"mesh": kind, "materials": [asset("assets/materials/" + material + ".json")]})


def part(name, kind, material, pos, scale, rot=(0, 0, 0), active=True):
    return obj(name, [mesh(kind, material)], transform=tf(pos, scale, rot), active=active)


def horse_body(h):
    coat, mane = "Coat" + h["name"], "Mane" + h["name"]
    parts = [
        part("Body", "Capsule", coat, (0, 1.25, 0), (0.62, 0.8, 0.62), (90, 0, 0)),
        part("Neck", "Box", coat, (0, 1.75, 0.78), (0.3, 0.75, 0.34), (35, 0, 0)),
        part("NeckMane", "Box", mane, (0, 1.85, 0.66), (0.08, 0.7, 0.2), (35, 0, 0)),
        part("Head", "Box", coat, (0, 2.12, 1.12), (0.3, 0.3, 0.62), (10, 0, 0)),
        part("EarLeft", "Box", coat, (-0.09, 2.34, 0.92), (0.06, 0.16, 0.06), (0, 0, 0)),
        part("EarRight", "Box", coat, (0.09, 2.34, 0.92), (0.06, 0.16, 0.06), (0, 0, 0)),
        part("Tail", "Box", mane, (0, 1.05, -0.98), (0.1, 0.65, 0.1), (25, 0, 0)),
    ]
    for i, (x, z) in enumerate([(-0.2, 0.55), (0.2, 0.55), (-0.2, -0.55), (0.2, -0.55)]):
        parts.append(part("Leg%d" % i, "Cylinder", coat, (x, 0.45, z), (0.16, 0.45, 0.16)))
        parts.append(part("Hoof%d" % i, "Cylinder", "Hoof", (x, 0.06, z), (0.19, 0.06, 0.19)))
    return parts


def horse_decorations():
    return [
        obj("Saddle", None, [
            part("Seat", "Box", "Leather", (0, 1.68, -0.05), (0.66, 0.12, 0.62)),
            part("Flap", "Box", "Leather", (0, 1.45, -0.05), (0.7, 0.4, 0.34)),
            part("Horn", "Cylinder", "Leather", (0, 1.8, 0.22), (0.08, 0.08, 0.08)),
        ], active=False),
        obj("Armour", None, [
            part("Chest", "Box", "Steel", (0, 1.45, 0.72), (0.62, 0.5, 0.14), (20, 0, 0)),
            part("Crest", "Box", "Steel", (0, 1.95, 0.86), (0.36, 0.5, 0.1), (35, 0, 0)),
            part("Face", "Box", "Gold", (0, 2.2, 1.44), (0.24, 0.2, 0.04), (10, 0, 0)),
        ], active=False),
        obj("Mane", None, [
            part("Flow", "Box", "Ribbon", (0, 1.95, 0.6), (0.16, 0.85, 0.26), (35, 0, 0)),
            part("Tassel", "Box", "Ribbon", (0, 1.0, -1.05), (0.18, 0.7, 0.16), (25, 0, 0)),
        ], active=False),
        obj("Carriage", None, [
            part("Cart", "Box", "Wood", (0, 1.1, -2.4), (1.3, 0.5, 1.1)),
            part("WheelLeft", "Cylinder", "Steel", (-0.72, 0.4, -2.4), (0.72, 0.06, 0.72), (0, 0, 90)),
            part("WheelRight", "Cylinder", "Steel", (0.72, 0.4, -2.4), (0.72, 0.06, 0.72), (0, 0, 90)),
            part("ShaftLeft", "Box", "Wood", (-0.4, 1.0, -1.3), (0.06, 0.06, 1.4)),
            part("ShaftRight", "Box", "Wood", (0.4, 1.0, -1.3), (0.06, 0.06, 1.4)),
        ], active=False),
        obj("Reins", None, [
            part("Left", "Box", "Ribbon", (-0.17, 1.9, 0.7), (0.03, 0.03, 1.0), (-18, 0, 0)),
            part("Right", "Box", "Ribbon", (0.17, 1.9, 0.7), (0.03, 0.03, 1.0), (-18, 0, 0)),
            part("Bit", "Box", "Gold", (0, 2.02, 1.36), (0.36, 0.05, 0.05)),
        ], active=False),
        part("HornLeft", "Capsule", "Ivory", (-0.1, 2.45, 1.0), (0.07, 0.22, 0.07), (-25, 0, -12), active=False),
        part("HornRight", "Capsule", "Ivory", (0.1, 2.45, 1.0), (0.07, 0.22, 0.07), (-25, 0, 12), active=False),
    ]


def horse_object(h, index, active, path=None):
    """A whole horse. `path` is where it sits in a scene (for the decorations it wears)."""
    me = path or h["name"]
    items = {k: ref(me + "/" + k) for k in ["Saddle", "Armour", "Mane", "Carriage", "Reins"]}
    items["Horns"] = [ref(me + "/HornLeft"), ref(me + "/HornRight")]
    items["Price"] = h["gems"]
    return obj(h["name"], [comp("WornDecorations", {"horseIndex": index, "items": items}), comp("BlobShadow", {"radius": 1.3})],
               horse_body(h) + horse_decorations(), active=active,
               transform=tf((0, 0, 0), (1, 1, 1), (0, 0, 0)))


def write(relative, data):
    write_json(os.path.join(ROOT, relative), data)


def write_materials():
    extra = {"Leather": "#6b3d1e", "Steel": "#a7b2bd", "Gold": "#e8b931", "Ribbon": "#d8405a",
             "Wood": "#9a6b3c", "Ivory": "#f3ead2"}
    for h in HORSES:
        extra["Coat" + h["name"]] = h["coat"]
        extra["Mane" + h["name"]] = h["mane"]
    for name, color in extra.items():
        write("assets/materials/%s.json" % name, {"type": "Material", "name": name, "fields": {"color": color}})


def write_sprites():
    sprites = {
        "Panel": {"shape": "RoundedBox", "cornerRadius": 0.08},
        "Pill": {"shape": "RoundedBox", "cornerRadius": 0.5},
        "Circle": {"shape": "Circle", "outlineWidth": 2, "outlineColor": "#5a3210"},
        "Coin": {"shape": "Coin", "color": "#ffd633", "outlineWidth": 2, "outlineColor": "#8a5a00"},
        "Gem": {"shape": "Gem", "color": "#6fd3ff", "outlineWidth": 2, "outlineColor": "#1d5a7a"},
        "Lock": {"shape": "Lock", "color": "#cfd6de", "outlineWidth": 2, "outlineColor": "#3d4650"},
        "StarEmpty": {"shape": "Star", "color": "#3a4756", "points": 5, "innerRatio": 0.45, "outlineWidth": 2,
                      "outlineColor": "#6d7d8e"},
        "Check": {"shape": "Check"},
        "ArrowLeft": {"shape": "Arrow", "rotation": 180},
        "ArrowRight": {"shape": "Arrow"},
        "Heart": {"shape": "Heart", "color": "#ff6b81"},
        "Gear": {"shape": "Gear", "points": 8, "innerRatio": 0.7},
    }
    for name, fields in sprites.items():
        write("assets/ui/%s.json" % name, {"type": "Sprite", "fields": fields})


# ---------------------------------------------------------------------------------------
# Templates of the menu


def level_card(locked):
    name = "LevelLockedButton" if locked else "LevelButton"
    if locked:
        children = [
            obj("Lock", [rect((0, 34), (86, 100)), image("#ffffff", "Lock", pointer=False)]),
            label("Caption", "Locked", 32, (0, -46), (200, 44), CREAM),
            label("Hint", "Earn two stars on the level before", 18, (0, -100), (190, 60), "#b8c4d0", wrap=True),
        ]
        comps = [rect((0, 0), (220, 300)), image("#4a5a6a", "Panel"),
                 comp("Button", {"onClick": [], "interactable": True})]
        return obj(name, comps, children)
    stars = [obj("Star%d" % i, [rect(((i - 1) * 58, -100), (52, 52)), image("#ffffff", "StarEmpty", pointer=False)])
             for i in range(3)]
    children = [
        label("Title", "", 28, (0, 106), (200, 70), INK, wrap=True),
        label("Description", "", 19, (0, 10), (196, 130), "#4a2e14", wrap=True),
    ] + stars
    comps = [rect((0, 0), (220, 300)), image("#f7e3b5", "Panel"),
             comp("Button", {"onClick": [call(ref(name, "LevelSelectButton"), "ButtonClicked")]}),
             comp("LevelSelectButton", {"titleDisplay": ref(name + "/Title", "TextLabel"),
                                        "description": ref(name + "/Description", "TextLabel"),
                                        "starAchieved": asset("assets/ui/Star.json"),
                                        "stars": [ref(name + "/Star%d" % i, "Image") for i in range(3)]})]
    return obj(name, comps, children)


def player_card(locked):
    name = "PlayerLockedButton" if locked else "PlayerButton"
    method = "UnlockButtonClicked" if locked else "ButtonClicked"
    children = [
        label("Title", "", 34, (0, 96), (240, 60), INK),
        label("Description", "", 20, (0, 14), (226, 100), "#4a2e14", wrap=True),
    ]
    fields = {"titleDisplay": ref(name + "/Title", "TextLabel"),
              "description": ref(name + "/Description", "TextLabel")}
    if locked:
        children += [
            obj("Lock", [rect((-84, 96), (34, 40)), image("#ffffff", "Lock", pointer=False)]),
            obj("Price", [rect((0, -86), (200, 56)), image("#2b1a0c", "Pill", pointer=False)], [
                obj("Icon", [rect((-64, 0), (36, 36)), image("#ffffff", "Coin", pointer=False)]),
                obj("Amount", [rect((14, 0), (120, 44)), text("", 28, GOLD, "MiddleLeft")]),
            ]),
            label("Action", "Unlock", 22, (0, -128), (200, 30), "#4a2e14"),
        ]
        fields["costDisplay"] = ref(name + "/Price/Amount", "TextLabel")
    else:
        children.append(label("Action", "Choose", 30, (0, -96), (200, 44), "#3c8a32"))
    comps = [rect((0, 0), (250, 300)), image("#cfd9e2" if locked else "#f7e3b5", "Panel"),
             comp("Button", {"onClick": [call(ref(name, "PlayerSelectButton"), method)]}),
             comp("PlayerSelectButton", fields)]
    return obj(name, comps, children)


def rate_dialogue():
    name = "RateUsDialogue"
    me = name + "/Panel"
    return obj(name, [comp("Canvas", {"sortOrder": 70, "openingSeconds": OPENING_SECONDS}),
                      comp("RateUsDialogue", {"ratingSlider": ref(me + "/Stars", "Slider"),
                                              "rateUsButton": ref(me + "/RateUs"),
                                              "feedbackButton": ref(me + "/Feedback"),
                                              "canvas": ref(name)})], [
        obj("Dim", [stretch(), image(DIM)]),
        obj("Panel", [rect((0, 0), (680, 420)), image("#1d3450f0", "Panel")], [
            label("Title", "Enjoying Hoofbeat?", 44, (0, 150), (600, 60), GOLD),
            label("Body", "Slide to give the stable a star rating.", 26, (0, 92), (600, 40), CREAM),
            slider("Stars", (0, 30), (420, 36), [], lo=1, hi=5, value=3, whole=True, path=me),
            label("Low", "1", 26, (-240, 30), (30, 36)), label("High", "5", 26, (240, 30), (30, 36)),
            button("RateUs", "Rate us", (0, -54), (300, 68),
                   [call(ref(name, "RateUsDialogue"), "OnRateUsButtonClick")], color=GREEN, active=False),
            button("Feedback", "Send feedback", (0, -54), (300, 68),
                   [call(ref(name, "RateUsDialogue"), "OnFeedbackButtonClick")], color=BUTTON_ALT, active=False),
            button("NotNow", "Not now", (-130, -150), (220, 60),
                   [call(ref(name, "RateUsDialogue"), "OnNotNowLaterButtonClick")], color=BUTTON, font=26),
            button("Never", "Never", (130, -150), (220, 60),
                   [call(ref(name, "RateUsDialogue"), "OnNeverButtonClick")], color=RED, font=26),
        ]),
    ])


def pause_menu():
    name = "PauseMenu"
    me = name + "/Panel"
    pm = ref(name, "PauseMenu")
    loader = ref(name, "SceneLoader")
    # The levels and battles have no menu sound player: the pause brings its own click.
    click = call(ref(name + "/Sounds", "SoundSet"), "Play", "button")
    return obj(name, [
        comp("SceneLoader", {"sceneToLoadName": "LevelSelect"}),
        comp("PauseMenu", {
            "pauseMenuCanvas": ref(name + "/Overlay", "Canvas"),
            "titleText": ref(name + "/Overlay/Panel/Title", "TextLabel"),
            "descriptionText": ref(name + "/Overlay/Panel/Description", "TextLabel"),
            "levelSelectConfirmButton": ref(name + "/Overlay/Panel/MapConfirm", "Button"),
            "restartConfirmButton": ref(name + "/Overlay/Panel/RetryConfirm", "Button"),
            "levelSelectButton": ref(name + "/Overlay/Panel/Map", "Button"),
            "restartButton": ref(name + "/Overlay/Panel/Retry", "Button"),
            "topPanel": ref(name + "/Overlay/Panel/Top", "Image"),
            "topPanelDisabledColor": "#9aa6b2"}),
    ], [
        obj("Sounds", [comp("SoundSet", {"sounds": [template("templates/sounds/ButtonClick.json")]})]),
        obj("PauseControl", [comp("Canvas", {"sortOrder": 40})], [
            button("PauseButton", "II", (-60, -56), (76, 76), [click, call(pm, "Pause")], color=CREAM, font=34,
                   anchor=(1, 1), sprite="Circle"),
        ]),
        obj("Overlay", [comp("Canvas", {"sortOrder": 45, "openingSeconds": OPENING_SECONDS})], [
            obj("Dim", [stretch(), image(DIM)]),
            obj("Panel", [rect((0, 0), (720, 460)), image("#1d3450f4", "Panel")], [
                obj("Top", [rect((0, 178), (720, 104)), image("#ffffff", "Panel", pointer=False)]),
                label("Paused", "Paused", 26, (0, 206), (300, 34), INK),
                label("Title", "", 44, (0, 166), (660, 56), INK),
                label("Description", "", 24, (0, 70), (640, 100), CREAM, wrap=True),
                button("Resume", "Resume", (0, -30), (300, 68), [click, call(pm, "Unpause")], color=GREEN, font=32),
                button("Map", "Level map", (-170, -120), (280, 64), [click, call(pm, "LevelSelectPressed")], font=28),
                button("Retry", "Retry", (170, -120), (280, 64), [click, call(pm, "RestartPressed")], font=28),
                button("MapConfirm", "Leave the level?", (-170, -192), (280, 56),
                       [click, call(pm, "ConfirmLevelSelect"), call(loader, "ReturnToMenu")], color=RED, font=24,
                       active=False),
                button("RetryConfirm", "Start again?", (170, -192), (280, 56),
                       [click, call(pm, "ConfirmRestart"), call(loader, "RestartCurrentScene")], color=RED, font=24,
                       active=False),
            ]),
        ]),
    ])


def write_templates():
    write("templates/ui/PauseMenu.json", {"object": pause_menu()})
    for locked in (False, True):
        card = level_card(locked)
        write("templates/ui/%s.json" % card["name"], {"object": card})
        card = player_card(locked)
        write("templates/ui/%s.json" % card["name"], {"object": card})
    write("templates/ui/RateUsDialogue.json", {"object": rate_dialogue()})
    for i, h in enumerate(HORSES):
        write("templates/horses/%s.json" % h["name"], {"object": horse_object(h, i, True)})


def write_players():
    players = [{"id": h["id"], "name": h["name"], "description": h["description"], "sceneName": "OpenWorld",
                "cost": h["price"], "horseTemplate": template("templates/horses/%s.json" % h["name"])}
               for h in HORSES]
    write("assets/players.json", {"type": "PlayerList", "fields": {"players": players}})




# ---------------------------------------------------------------------------------------
# Pages


def title_page():
    p = MENU + "/Title"
    b = p + "/Buttons"
    return page("Title", "SimpleMainMenuPage", balance_fields(p), [
        label("Shadow", "HOOFBEAT", 112, (4, 246), (900, 130), "#2b1a0c80"),
        label("Logo", "HOOFBEAT", 112, (0, 250), (900, 130), "#ffe9b0"),
        label("Tagline", "Ride the valley. Race the wind. Guard the meadow.", 26, (0, 172), (900, 40), CREAM),
        balances(p),
        obj("Buttons", None, [
            button("Play", "Play", (0, -150), (400, 92), [menu_call("ShowModeSelectionMenu")], font=44,
                   extra={"selectOnDown": ref(b + "/Stable", "Button")}),
            button("Stable", "Stable", (-310, -256), (200, 68), [menu_call("ShowHorseSelection")], font=28,
                   extra={"selectOnUp": ref(b + "/Play", "Button"), "selectOnRight": ref(b + "/Horses", "Button")}),
            button("Horses", "Horses", (-100, -256), (200, 68), [menu_call("ShowPlayerSelectMenu")], font=28,
                   extra={"selectOnUp": ref(b + "/Play", "Button"), "selectOnLeft": ref(b + "/Stable", "Button"),
                          "selectOnRight": ref(b + "/Shop", "Button")}),
            button("Shop", "Shop", (110, -256), (200, 68), [menu_call("ShowShopMenu")], font=28,
                   extra={"selectOnUp": ref(b + "/Play", "Button"), "selectOnLeft": ref(b + "/Horses", "Button"),
                          "selectOnRight": ref(b + "/Options", "Button")}),
            button("Options", "Options", (320, -256), (200, 68), [menu_call("ShowOptionsMenu")], font=28,
                   extra={"selectOnUp": ref(b + "/Play", "Button"), "selectOnLeft": ref(b + "/Shop", "Button")}),
        ]),
        button("FreeCoins", "Free coins", (130, -44), (220, 56),
               [call(ref(p + "/FreeCoins", "RewardVideoButton"), "WatchRewardAd")], color=GREEN, font=24,
               anchor=(0, 1), icon="Coin", extra=None),
        obj("Corner", None, [
            button("FollowUs", "Follow us", (100, 40), (170, 48), [menu_call("ShowFollowUsPage")],
                   color=BUTTON_DARK, font=22, caption_color=CREAM, anchor=(0, 0)),
            button("RateUs", "Rate us", (280, 40), (170, 48), [menu_call("RateUs")],
                   color=BUTTON_DARK, font=22, caption_color=CREAM, anchor=(0, 0)),
            button("MoreGames", "More games", (-280, 40), (170, 48), [menu_call("MoreGames")],
                   color=BUTTON_DARK, font=22, caption_color=CREAM, anchor=(1, 0)),
            button("Quit", "Quit", (-100, 40), (170, 48), [menu_call("QuitGame")],
                   color=RED, font=22, caption_color=INK, anchor=(1, 0)),
        ]),
    ], shown=False)


def add_reward_video(page_obj, path):
    """The free-coins button carries its RewardVideoButton next to its Button."""
    for child in page_obj["children"]:
        if child["name"] == "FreeCoins":
            child["components"].append(comp("RewardVideoButton", {
                "rewardButton": ref(path + "/FreeCoins", "Button"),
                "mainMenu": ref(MENU, "TowerDefenseMainMenu")}))


MODES = [
    ("Campaign", "Checkpoint campaign", "Ride every checkpoint before the clock runs out.",
     [menu_call("ShowLevelSelectMenu")], None),
    ("OpenWorld", "Open world", "Roam the valley and help its people.",
     [call(ref(MENU + "/Modes", "ShowModeSectionMenu"), "LoadOpenWorldScene")], "OpenWorld"),
    ("HorseRace", "Horse race", "Race the valley's fastest riders.",
     [call(ref(MENU + "/Modes", "ShowModeSectionMenu"), "LoadHorseRacingScene")], "HorseRace"),
    ("Tunnel", "Tunnel run", "Gallop the endless tunnel and dodge what comes.",
     [call(ref(MENU + "/Loading", "LoadingMenu"), "Load", "Tunnel")], "Tunnel"),
    ("Battle", "Meadow defence", "Build towers and hold the meadow against raiders.",
     [call(ref(MENU + "/Loading", "LoadingMenu"), "Load", "Battle01")], "Battle01"),
]


def modes_page():
    p = MENU + "/Modes"
    cards = []
    positions = [(-300, 120), (300, 120), (-300, -20), (300, -20), (0, -160)]
    for (key, title, blurb, click, scene), pos in zip(MODES, positions):
        comps = [rect(pos, (520, 120)), image("#f7e3b5", "Panel"), comp("Button", {"onClick": click})]
        children = [
            label("Title", title, 36, (0, 22), (480, 50), INK),
            label("Blurb", blurb, 20, (0, -26), (480, 34), "#4a2e14"),
        ]
        if scene:
            comps.append(comp("ComingSoonBadge", {"sceneName": scene, "badge": ref(p + "/Cards/" + key + "/Soon")}))
            children.append(obj("Soon", [rect((-10, -10), (90, 28), (1, 1), pivot=(1, 1)),
                                         image(BUTTON_DARK, "Pill", pointer=False)],
                                [obj("Label", [stretch(), text("Soon", 18, CREAM)])], active=False))
        cards.append(obj(key, comps, children))
    return page("Modes", "ShowModeSectionMenu", {"OpenWorldSceneName": "OpenWorld", "HorseRacingSceneName": "HorseRace"}, [
        obj("Dim", [stretch(), image("#0a101860", pointer=False)]),
        heading("Choose a ride"),
        obj("Cards", None, cards),
        back_button(p),
    ])


def options_page():
    p = MENU + "/Options"
    q = p + "/Panel"
    upd = [call(ref(p, "OptionsMenu"), "UpdateVolumes")]
    rows = []
    for i, (name, caption) in enumerate([("Master", "Master volume"), ("Effects", "Effects"), ("Music", "Music")]):
        y = 215 - i * 64
        rows.append(label(name + "Caption", caption, 28, (-230, y), (280, 40), CREAM, "MiddleLeft"))
        rows.append(slider(name, (130, y), (380, 30), upd, path=q))
    rows.append(label("LookCaption", "Look sensitivity", 28, (-230, 23), (280, 40), CREAM, "MiddleLeft"))
    rows.append(slider("Look", (130, 23), (380, 30), [call(ref(p, "OptionsMenu"), "LookSensitivity")],
                       lo=1, hi=10, value=5, path=q))
    rows.append(label("QualityCaption", "Graphics", 28, (-230, -41), (280, 40), CREAM, "MiddleLeft"))
    rows.append(obj("Quality", [rect((130, -41), (380, 48)), image(CREAM, "ButtonShape"),
                                comp("Dropdown", {"captionText": ref(q + "/Quality/Caption", "TextLabel"),
                                                  "options": [{"text": "Low"}, {"text": "Medium"},
                                                              {"text": "High"}],
                                                  "value": 2,
                                                  "onValueChanged": [call(ref(p, "OptionsMenu"),
                                                                          "QuailtySettings")]})],
                    [obj("Caption", [stretch(), text("High", 28, INK)])]))
    rows.append(toggle("MusicOn", (-220, -125), "Music on", [call(ref(p, "OptionsMenu"), "MusicToggle")], q))
    rows.append(toggle("SoundOn", (100, -125), "Sounds on", [call(ref(p, "OptionsMenu"), "SoundToggle")], q))
    rows.append(toggle("Effects3D", (-220, -185), "3D sound", [call(ref(p, "OptionsMenu"), "Effects3DToggle")], q))
    rows.append(toggle("PostEffects", (100, -185), "Post effects",
                       [call(ref(p, "OptionsMenu"), "PostProcessingToggle")], q))
    rows.append(toggle("Ghost", (-220, -245), "Ghost", [call(ref(p, "OptionsMenu"), "GhostToggle")], q))
    return page("Options", "OptionsMenu", {
        "masterSlider": ref(q + "/Master", "Slider"), "sfxSlider": ref(q + "/Effects", "Slider"),
        "musicSlider": ref(q + "/Music", "Slider"), "touchSensitivitySlider": ref(q + "/Look", "Slider"),
        "quailtyDropDown": ref(q + "/Quality", "Dropdown"), "musicToggle": ref(q + "/MusicOn", "Toggle"),
        "soundToggle": ref(q + "/SoundOn", "Toggle"), "postProcessingToggle": ref(q + "/PostEffects", "Toggle"),
        "effects3DToggle": ref(q + "/Effects3D", "Toggle"), "ghostToggle": ref(q + "/Ghost", "Toggle"),
    }, [
        obj("Dim", [stretch(), image(DIM, pointer=False)]),
        heading("Options"),
        panel("Panel", (0, -35), (820, 560), rows),
        back_button(p),
    ])


def row_page_fields(path, card, locked_card, row):
    """The fields of a page that lists cards in a row: the level map and the horses."""
    return dict(balance_fields(path), selectionTemplate=card, lockTemplate=locked_card, layout=ref(row),
                rightBuffer=ref(row + "/Spacer"), backButton=ref(path + "/Back", "Button"))


CARD_STEP = 244  # a level card and the gap after it


def level_map_page():
    p = MENU + "/LevelMap"
    return page("LevelMap", "LevelSelectScreen", row_page_fields(
        p, template("templates/ui/LevelButton.json", "LevelSelectButton"),
        template("templates/ui/LevelLockedButton.json"), p + "/Scroll/Row"), [
        obj("Dim", [stretch(), image("#0a101870", pointer=False)]),
        heading("Level map"),
        label("Hint", "Earn two stars on a level to open the next one.", 24, (0, 196), (900, 36), CREAM),
        balances(p),
        obj("Scroll", [rect((0, -10), (1080, 330)), image("#00000001"),
                       comp("ScrollView", {"content": ref(p + "/Scroll/Row", "UiRect"), "vertical": False,
                                           "scrollSensitivity": CARD_STEP / 2}),
                       comp("ScrollArrows", {"scrollView": ref(p + "/Scroll", "ScrollView"),
                                             "previousArrow": ref(p + "/Previous"), "nextArrow": ref(p + "/Next"),
                                             "step": CARD_STEP})], [
            obj("Row", [comp("UiRect", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                        "sizeOffset": [1200, 0]}),
                        comp("HorizontalLayoutGroup", {"padding": {"left": 20, "right": 0, "top": 15, "bottom": 15},
                                                       "spacing": 24, "childAlignment": "MiddleLeft",
                                                       "fitContentWidth": True})], [
                obj("Spacer", [rect((0, 0), (20, 300))]),
            ]),
        ]),
        scroll_arrow("Previous", -1, p),
        scroll_arrow("Next", 1, p),
        back_button(p),
    ])


def scroll_arrow(name, side, page_path):
    """A round arrow at one end of the level map's row, shown while cards lie past that end."""
    return button(name, "", (side * 590, -10), (80, 80),
                  [call(ref(page_path + "/Scroll", "ScrollArrows"), "Scroll" + name)], color=CREAM, sprite="Circle",
                  active=False, extra=None) | {"children": [
                      obj("Arrow", [rect((0, 0), (42, 42)),
                                    image(INK, "ArrowLeft" if side < 0 else "ArrowRight", pointer=False)])]}


def horses_page():
    p = MENU + "/Horses"
    return page("Horses", "PlayerSelectScreen", row_page_fields(
        p, template("templates/ui/PlayerButton.json", "PlayerSelectButton"),
        template("templates/ui/PlayerLockedButton.json", "PlayerSelectButton"), p + "/Row"), [
        obj("Dim", [stretch(), image("#0a101870", pointer=False)]),
        heading("Choose your horse"),
        label("Hint", "Pick a horse to ride, or unlock a new one with coins.", 24, (0, 196), (900, 36), CREAM),
        balances(p),
        button("RiderCard", "Rider card", (-130, 56), (220, 64), [menu_call("ShowPlayerSelection")], color=BUTTON_ALT,
               anchor=(1, 0), font=26),
        obj("Row", [rect((0, -10), (1160, 330)),
                    comp("HorizontalLayoutGroup", {"spacing": 30, "childAlignment": "MiddleCenter"})], [
            obj("Spacer", [rect((0, 0), (1, 300))]),
        ]),
        back_button(p),
    ])


def stable_page():
    p = MENU + "/Stable"
    sel = ref(p, "ObjectSelector")
    click = menu_call("PlayClick")
    return obj("Stable", [
        page_canvas(),
        comp("SimpleMainMenuPage", dict(balance_fields(p), canvas=ref(p, "Canvas"))),
        comp("ObjectSelector", {
            "MainMenuReference": ref(MENU, "TowerDefenseMainMenu"),
            "Object": [{"ObjectToSelectInGame": ref("Stage/Horses/" + h["name"]), "ObjectNames": h["name"],
                        "ObjectUnlockPrice": h["price"]} for h in HORSES],
            "UnlockPlayerBtn": ref(p + "/Unlock"), "PlayBtn": ref(p + "/Ride"), "DecorateBtn": ref(p + "/Decorate"),
            "UnlockPlayerText": ref(p + "/Unlock/Price/Amount", "TextLabel"),
            "nameText": ref(p + "/Name", "TextLabel"), "ObjectName": "Horse",
        }),
    ], [
        heading("Stable"),
        balances(p),
        label("Name", "", 60, (0, 262), (700, 76), GOLD),
        button("Previous", "", (80, 0), (96, 96), [call(sel, "ShowPreviousObject"), click], color=CREAM,
               anchor=(0, 0.5), icon=None, sprite="Circle"),
        obj("PreviousArrow", [rect((80, 0), (50, 50), (0, 0.5)), image(INK, "ArrowLeft", pointer=False)]),
        button("Next", "", (-80, 0), (96, 96), [call(sel, "ShowNextObject"), click], color=CREAM,
               anchor=(1, 0.5), sprite="Circle"),
        obj("NextArrow", [rect((-80, 0), (50, 50), (1, 0.5)), image(INK, "ArrowRight", pointer=False)]),
        button("Ride", "Ride", (0, -250), (260, 80), [call(sel, "SelectPlayerToPlay"), menu_call("ShowModeSelectionMenu")],
               color=GREEN, font=36),
        button("Decorate", "Decorate", (-300, -250), (240, 72), [menu_call("DecorateHorse")], font=30),
        button("Names", "Names", (300, -250), (240, 72), [call(sel, "SelectPlayerToPlay"), menu_call("ShowNamingPage")],
               font=30, color=BUTTON_ALT),
        obj("Unlock", [rect((0, -250), (340, 80)), image(GOLD, "ButtonShape"),
                       comp("Button", {"onClick": [call(sel, "UnlockPlayer")]})], [
            label("Caption", "Unlock", 34, (-60, 0), (160, 60), INK),
            obj("Price", [rect((80, 0), (150, 56)), image("#2b1a0c", "Pill", pointer=False)], [
                obj("Icon", [rect((-48, 0), (34, 34)), image("#ffffff", "Coin", pointer=False)]),
                obj("Amount", [rect((16, 0), (90, 44)), text("", 28, GOLD, "MiddleLeft")]),
            ]),
        ], active=False),
        back_button(p),
    ])


def decorate_page():
    p = MENU + "/Decorate"
    deco = ref(p, "DecorateObject")
    sel = ref(MENU + "/Stable", "ObjectSelector")
    rows = []
    pairs = []
    for k, title in enumerate(ITEM_TITLES):
        y = 150 - k * 54
        row = "%s/List/Item%d" % (p, k)
        rows.append(obj("Item%d" % k, [rect((0, y), (400, 48)), image("#0d1b2a99", "Pill", pointer=False)], [
            label("Name", title, 24, (-90, 0), (200, 40), CREAM, "MiddleLeft"),
            button("Buy", "Buy", (120, 0), (140, 40), [call(deco, "BuyItem", k)], color=GOLD, font=22, icon="Gem"),
            obj("Owned", None, [
                button("Wear", "Wear", (84, 0), (100, 40), [call(deco, "EquiptItem", k)], color=GREEN, font=22),
                button("Remove", "Off", (156, 0), (64, 40), [call(deco, "UnequiptItem", k)], color=RED, font=20),
            ], active=False),
        ]))
        pairs.append({"LockButton": ref(row + "/Buy"), "UnlockButton": ref(row + "/Owned")})
    objects = []
    for h in HORSES:
        hp = "Stage/Horses/" + h["name"]
        objects.append({"Price": h["gems"], "Saddle": ref(hp + "/Saddle"), "Armour": ref(hp + "/Armour"),
                        "Mane": ref(hp + "/Mane"), "Carriage": ref(hp + "/Carriage"), "Reins": ref(hp + "/Reins"),
                        "Horns": [ref(hp + "/HornLeft"), ref(hp + "/HornRight")]})
    return obj("Decorate", [
        page_canvas(),
        comp("SimpleMainMenuPage", dict(balance_fields(p), canvas=ref(p, "Canvas"),
                                        onShow=[call(deco, "UpdateUI")])),
        comp("DecorateObject", {"ObjectsArray": objects, "ButtonsArray": pairs, "selector": sel,
                                "mainMenu": ref(MENU, "TowerDefenseMainMenu"),
                                "priceText": ref(p + "/PriceNote/Amount", "TextLabel")}),
    ], [
        heading("Decorate"),
        balances(p),
        obj("List", [rect((-380, -20), (420, 420))], rows),
        obj("PriceNote", [rect((-380, 222), (400, 40))], [
            label("Caption", "Each item costs", 22, (-60, 0), (220, 36), CREAM, "MiddleRight"),
            obj("Icon", [rect((70, 0), (30, 30)), image("#ffffff", "Gem", pointer=False)]),
            obj("Amount", [rect((130, 0), (80, 36)), text("", 24, GOLD, "MiddleLeft")]),
        ]),
        button("GetGems", "Get gems", (-130, 44), (220, 60), [menu_call("ShowShopMenu")], color=BUTTON_ALT,
               anchor=(1, 0), font=26, icon="Gem"),
        back_button(p),
    ])


def naming_page():
    p = MENU + "/Naming"
    form = ref(p, "NamingForm")

    def field(name, y, hint):
        me = p + "/Panel/" + name
        return obj(name, [rect((90, y), (420, 56)), image(CREAM, "ButtonShape"),
                          comp("InputField", {"characterLimit": 16,
                                              "textComponent": ref(me + "/Text", "TextLabel"),
                                              "placeholder": ref(me + "/Placeholder", "TextLabel")})], [
            obj("Placeholder", [stretch(12), text(hint, 26, "#8a7a66", "MiddleLeft")]),
            obj("Text", [stretch(12), text("", 26, INK, "MiddleLeft")]),
        ])
    return obj("Naming", [
        page_canvas(),
        comp("SimpleMainMenuPage", {"canvas": ref(p, "Canvas"), "onShow": [call(form, "Refresh")]}),
        comp("NamingForm", {"riderName": ref(p + "/Panel/Rider", "InputField"),
                            "horseName": ref(p + "/Panel/HorseName", "InputField")}),
    ], [
        obj("Dim", [stretch(), image(DIM, pointer=False)]),
        heading("Names"),
        panel("Panel", (0, 0), (700, 340), [
            label("RiderCaption", "Rider", 30, (-230, 80), (160, 44), CREAM, "MiddleLeft"),
            field("Rider", 80, "Your name"),
            label("HorseCaption", "Horse", 30, (-230, -10), (160, 44), CREAM, "MiddleLeft"),
            field("HorseName", -10, "Your horse's name"),
            button("Save", "Save", (0, -112), (220, 64), [call(form, "Save"), menu_call("Back")], color=GREEN),
        ]),
        back_button(p),
    ])


def rider_page():
    p = MENU + "/Rider"
    return page("Rider", "SimpleMainMenuPage", {"onShow": [call(ref(p + "/Card", "HorseAndPlayerData"), "Refresh")]}, [
        heading("Rider card"),
        obj("Card", [rect((0, 200), (520, 80)), image("#0d1b2acc", "Pill", pointer=False),
                     comp("HorseAndPlayerData", {"HorseAndPlayerName": ref(p + "/Card/Names", "TextLabel")})], [
            obj("Names", [stretch(), text("", 36, GOLD)]),
        ]),
        button("Rename", "Rename", (0, -250), (240, 70), [menu_call("ShowNamingPage")], color=BUTTON_ALT),
        back_button(p),
    ])


def shop_page():
    p = MENU + "/Shop"
    packs = [("Handful", 10, 100), ("Pouch", 50, 400), ("Chest", 120, 800)]
    cards = []
    for i, (name, gems, coins) in enumerate(packs):
        x = (i - 1) * 300
        cards.append(obj(name, [rect((x, 60), (260, 280)), image("#f7e3b5", "Panel"),
                                comp("Button", {"onClick": [call(ref(p + "/Packs/" + name, "GemPackButton"), "Buy")]}),
                                comp("GemPackButton", {"coinPrice": coins, "gems": gems,
                                                       "mainMenu": ref(MENU, "TowerDefenseMainMenu")})], [
            obj("Gem", [rect((0, 60), (100, 100)), image("#ffffff", "Gem", pointer=False)]),
            label("Amount", "%d gems" % gems, 34, (0, -24), (240, 44), INK),
            obj("Price", [rect((0, -90), (170, 52)), image("#2b1a0c", "Pill", pointer=False)], [
                obj("Icon", [rect((-52, 0), (34, 34)), image("#ffffff", "Coin", pointer=False)]),
                obj("Amount", [rect((16, 0), (100, 44)), text(str(coins), 28, GOLD, "MiddleLeft")]),
            ]),
        ]))
    banner = p + "/Banner"
    return page("Shop", "ShowShopMenu", balance_fields(p), [
        obj("Dim", [stretch(), image("#0a101870", pointer=False)]),
        heading("Shop"),
        balances(p),
        obj("Packs", None, cards),
        obj("Banner", [rect((0, -170), (640, 64)),
                       comp("BuyButton", {"ItemName": "StableBanner", "LockedButton": ref(banner + "/Locked"),
                                          "UnlockedButton": ref(banner + "/Unlocked"), "PriceToUnlock": 30,
                                          "MainMenu": ref(MENU, "TowerDefenseMainMenu")})], [
            obj("Locked", [stretch(), image(GOLD, "ButtonShape"),
                           comp("Button", {"onClick": [call(ref(banner, "BuyButton"), "UnlockButton")]})], [
                obj("Icon", [rect((-270, 0), (40, 40)), image("#ffffff", "Gem", pointer=False)]),
                obj("Price", [rect((-200, 0), (90, 44)), text("30", 28, INK, "MiddleLeft")]),
                obj("Caption", [rect((60, 0), (440, 44)), text("Unlock the golden stable banner", 26, INK)]),
            ]),
            obj("Unlocked", [stretch(), image(GREEN, "ButtonShape", pointer=False)], [
                obj("Caption", [stretch(), text("Golden stable banner unlocked", 26, INK)]),
            ], active=False),
        ]),
        button("FreeCoins", "Watch for 500 coins", (0, -250), (360, 60),
               [call(ref(p + "/FreeCoins", "RewardVideoButton"), "WatchRewardAd")], color=GREEN, font=24, icon="Coin"),
        back_button(p),
    ])


def follow_page():
    p = MENU + "/FollowUs"
    nets = [("Video", "https://video.example.org/hoofbeat", "Heart"),
            ("Pictures", "https://pictures.example.org/hoofbeat", "Circle"),
            ("News", "https://news.example.org/hoofbeat", "Gear")]
    buttons_ = []
    for i, (name, link, sprite) in enumerate(nets):
        me = p + "/Networks/" + name
        buttons_.append(obj(name, [rect(((i - 1) * 240, 60), (200, 200)), image("#f7e3b5", "Panel"),
                                   comp("Button", {"onClick": [call(ref(me, "SocialNetworksButton"),
                                                                    "OnClickOpenSocialNetwork")]}),
                                   comp("SocialNetworksButton", {"SocialMediaName": name,
                                                                 "LinkOfTheSocialMedia": link})], [
            obj("Icon", [rect((0, 20), (100, 100)), image("#d8405a", sprite, pointer=False)]),
            label("Name", name, 28, (0, -70), (180, 40), INK),
        ]))
    other = p + "/OtherGame"
    return page("FollowUs", "SimpleMainMenuPage", {}, [
        obj("Dim", [stretch(), image("#0a101870", pointer=False)]),
        heading("Follow us"),
        obj("Networks", None, buttons_),
        obj("OtherGame", [rect((0, -180), (520, 90)), image("#7cc0d8", "Panel"),
                          comp("Button", {"onClick": [call(ref(other, "OtherGames"), "OpenGameUrl")]}),
                          comp("OtherGames", {"GameName": "Meadow Builder - our next game",
                                              "GameUrlAndroid": "https://games.example.org/meadow-builder",
                                              "GameUrlIOS": "https://games.example.org/meadow-builder"})], [
            obj("Caption", [stretch(), text("", 28, INK)]),
        ]),
        back_button(p),
    ])


def dialog_page():
    p = MENU + "/Dialog"
    q = p + "/Panel"
    return page("Dialog", "ModelWindowScripts", {
        "TitleText": ref(q + "/Title", "TextLabel"), "BodyText": ref(q + "/Body", "TextLabel"),
        "AcceptButtonText": ref(q + "/Accept/Label", "TextLabel"),
        "DeclineButtonText": ref(q + "/Decline/Label", "TextLabel"),
        "AcceptButton": ref(q + "/Accept", "Button"), "DeclineButton": ref(q + "/Decline", "Button"),
    }, [
        obj("Dim", [stretch(), image(DIM)]),
        panel("Panel", (0, 0), (700, 360), [
            label("Title", "", 42, (0, 118), (640, 60), GOLD),
            label("Body", "", 28, (0, 26), (620, 120), CREAM, wrap=True),
            button("Accept", "", (-150, -112), (240, 72), [], color=GREEN,
                   extra={"selectOnRight": ref(q + "/Decline", "Button")}),
            button("Decline", "", (150, -112), (240, 72), [], color=BUTTON_ALT,
                   extra={"selectOnLeft": ref(q + "/Accept", "Button")}),
        ], color="#1d3450f4"),
    ], sort_order=50)


def loading_page():
    p = MENU + "/Loading"
    me = p + "/Bar"
    return page("Loading", "LoadingMenu", {"loadingSlider": ref(me, "Slider")}, [
        obj("Backdrop", [stretch(), image("#102032")]),
        label("Caption", "Saddling up...", 48, (0, 60), (800, 70), GOLD),
        obj("Bar", [rect((0, -30), (640, 28)), image("#0b1622", "Pill"),
                    comp("Slider", {"fillRect": ref(me + "/Fill", "UiRect"), "interactable": False})], [
            obj("Fill", [stretch(), image(GOLD, "Pill", pointer=False)]),
        ]),
    ], sort_order=60)


def sound_manager():
    sounds = ["MenuMusic", "ButtonClick", "BackClick", "Coin", "Rewarded", "Unlock", "GameOver", "ClockTick",
              "Victory", "Defeat"]
    src = {"outputMixer": asset("assets/audio/GameMixer.json"), "outputGroup": "SFX"}
    return obj("SoundManager", [comp("SoundManager", {
        "sfxSource": ref("SoundManager/Effects", "AudioSource"),
        "specialSfxSource": ref("SoundManager/SpecialEffects", "AudioSource"),
        "library": ref("SoundManager/Sounds", "SoundSet")})], [
        obj("Sounds", [comp("SoundSet", {"sounds": [template("templates/sounds/%s.json" % s) for s in sounds]})]),
        obj("Effects", [comp("AudioSource", src)]),
        obj("SpecialEffects", [comp("AudioSource", src)]),
    ])


def stage(old):
    st = copy.deepcopy([o for o in old["objects"] if o["name"] == "Stage"][0])
    st["children"] = [c for c in st["children"] if c["name"] not in ("Horse", "Horses", "Turntable")]
    horses = [horse_object(h, i, i == 0, "Stage/Horses/" + h["name"]) for i, h in enumerate(HORSES)]
    for hobj in horses:
        # In the menu the stable and the decoration page switch the items; the worn look is
        # applied by DecorateObject, so the menu copies carry no WornDecorations of their own.
        hobj["components"] = [c for c in hobj["components"] if c["type"] == "BlobShadow"]
    st["children"].append(obj("Horses", None, horses,
                              transform=tf((0.6, 0, 0.9), (1.12, 1.12, 1.12), (0, 105, 0))))
    turntable = mesh("Cylinder", "Fence")
    # A stage prop: a shadow of its rim on the grass would only outline the disc.
    turntable["fields"]["castShadows"] = False
    st["children"].append(obj("Turntable", [turntable], transform=tf((0.6, -0.02, 0.9), (4.8, 0.04, 4.8))))
    for child in st["children"]:
        if child["name"] == "Camera":
            # Close fog: the meadow behind the horse fades out well before its edge.
            camera = next(c for c in child["components"] if c["type"] == "Camera")
            camera["fields"].update({"farPlane": 70, **sky_fields("#3d6f91", 0.2, "#4f8a3f")})
        if child["name"] == "Ground":
            child["transform"]["scale"] = [14, 1, 14]
    return st


def menu_scene(old):
    root = obj(MENU, [comp("TowerDefenseMainMenu", {
        "loadingMenu": ref(MENU + "/Loading", "LoadingMenu"),
        "modeSelectionUi": ref(MENU + "/Modes", "ShowModeSectionMenu"),
        "optionsMenu": ref(MENU + "/Options", "OptionsMenu"),
        "titleMenu": ref(MENU + "/Title", "SimpleMainMenuPage"),
        "levelSelectMenu": ref(MENU + "/LevelMap", "LevelSelectScreen"),
        "playerSelectMenu": ref(MENU + "/Horses", "PlayerSelectScreen"),
        "HorseSelection": ref(MENU + "/Stable", "SimpleMainMenuPage"),
        "PlayerSelection": ref(MENU + "/Rider", "SimpleMainMenuPage"),
        "ShopSelectMenu": ref(MENU + "/Shop", "ShowShopMenu"),
        "ModelWindow": ref(MENU + "/Dialog", "ModelWindowScripts"),
        "Decorate": ref(MENU + "/Decorate", "SimpleMainMenuPage"),
        "NamingPage": ref(MENU + "/Naming", "SimpleMainMenuPage"),
        "followUsPage": ref(MENU + "/FollowUs", "SimpleMainMenuPage"),
        "storeLink": "https://store.example.org/apps/hoofbeat",
        "moreGamesLink": "https://store.example.org/makers/hoofbeat-stables",
        "openLevelMapOnStart": False,
    })], [])
    title = title_page()
    add_reward_video(title, MENU + "/Title")
    shop = shop_page()
    add_reward_video(shop, MENU + "/Shop")
    root["children"] = [title, modes_page(), options_page(), level_map_page(), horses_page(), stable_page(),
                        rider_page(), shop, decorate_page(), naming_page(), follow_page(), dialog_page(),
                        loading_page()]
    game_manager = [o for o in old["objects"] if o["name"] == "GameManager"][0]
    rating = obj("RatingPrompt", [comp("RatingPrompt", {
        "dialogueTemplate": template("templates/ui/RateUsDialogue.json", "RateUsDialogue"),
        "mainMenu": ref(MENU, "TowerDefenseMainMenu"),
        "feedbackLink": "https://hoofbeat.example.org/feedback"})])
    coins = obj("CoinMessages", [comp("CoinsRecieve")])
    return {"objects": [game_manager, sound_manager(), root, stage(old), rating, coins]}


def main():
    with open(os.path.join(ROOT, "scenes", "MainMenu.json")) as f:
        old = json.load(f)
    if not any(o["name"] == "Stage" for o in old["objects"]):
        raise SystemExit("scenes/MainMenu.json has no Stage to keep")
    write_materials()
    write_sprites()
    write_templates()
    write_players()
    write("scenes/MainMenu.json", menu_scene(old))
    # The level map's scene is the menu opening on its map, not a copy of the menu.
    write("scenes/LevelSelect.json", {"sceneOf": "scenes/MainMenu.json", "overrides": [
        {"path": MENU, "component": "TowerDefenseMainMenu", "fields": {"openLevelMapOnStart": True}}]})


if __name__ == "__main__":
    main()
