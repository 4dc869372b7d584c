#!/usr/bin/python3
"""What a screen reader finds in the running game, read over the accessibility bus (AT-SPI):
every window of the program has a window role, every button on every screen has a name, and the
play window's description changes, with an event, after a move. Drives the game with keys through
xdotool. Run by screen_reader.sh inside its own session bus and X display."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PATIENCE = 60


def fail(why):
    print("FAILED: " + why)
    sys.exit(1)


def eventually(probe, what):
    deadline = time.time() + PATIENCE
    while time.time() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail(what)


def the_game():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tulie":
            return app
    return None


def showing_windows(app):
    shown = []
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
            shown.append(window)
    return shown


def window_named(app, name):
    return eventually(lambda: next((w for w in showing_windows(app) if w.name == name), None),
                      f"no window '{name}' for a screen reader")


def buttons(node, found):
    if node.getRoleName() == "push button" and node.getState().contains(pyatspi.STATE_SHOWING):
        found.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            buttons(child, found)
    return found


def check_window(window, role, what):
    if window.getRoleName() != role:
        fail(f"{what}: role '{window.getRoleName()}', expected '{role}'")
    if not window.description:
        fail(f"{what}: no description")
    named = buttons(window, [])
    for button in named:
        if not button.name.strip():
            fail(f"{what}: a button without a name")
    print(f"  {what}: {role}, '{window.description[:60]}', {len(named)} named buttons")


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def activate(title):
    # The accessibility bus can report a window before the X server has mapped it under its
    # title; on a busy machine that takes a moment.
    deadline = time.monotonic() + 10
    while True:
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             capture_output=True, text=True).stdout.split()
        if ids:
            break
        if time.monotonic() > deadline:
            fail(f"no X window '{title}'")
        time.sleep(0.1)
    subprocess.run(["xdotool", "windowactivate", "--sync", ids[0]], capture_output=True)
    time.sleep(0.3)


def description_events_during(action, seconds=5.0):
    """Runs action and collects the play window's description changes reported meanwhile."""
    seen = []

    def on_change(event):
        if event.source is not None and event.source.name.startswith("Tulie! Level"):
            seen.append(event.source.description)

    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-description")
    loop = GLib.MainLoop()
    # The game learns of a new listener through the bus a little later: act only after a second.
    GLib.timeout_add(1000, lambda: (action(), False)[1])
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_change, "object:property-change:accessible-description")
    return seen


app = eventually(the_game, "the game never showed up on the accessibility bus")
print("1. the title")
check_window(window_named(app, "Tulie"), "frame", "title")
activate("Tulie")
key("space")
print("2. the menu")
menu = eventually(lambda: next((w for w in showing_windows(app) if w.description == "Level menu"), None),
                  "no level menu for a screen reader")
check_window(menu, "frame", "menu")
activate("Tulie")
key("Return")
print("3. the play window, and a move heard")
play = window_named(app, "Tulie! Level 1")
check_window(play, "frame", "play")
before = play.description
activate("Tulie! Level 1")
# A blocked move (Tulie stands at the left edge) must be heard too.
heard = description_events_during(lambda: key("Left"))
if not heard:
    fail("no description change was reported after a move")
print(f"  heard: '{heard[-1]}'")
key("Right")
print("4. the win screen")
check_window(window_named(app, "You Win!"), "dialog", "win")
activate("You Win!")
key("Return")
play = window_named(app, "Tulie! Level 2")
activate("Tulie! Level 2")
key("Down")
print("5. the loss screen")
splash = window_named(app, "Splash!")
check_window(splash, "dialog", "loss")
if "lost" not in splash.description:
    fail(f"the loss screen says '{splash.description}'")
activate("Splash!")
key("Tab")
key("Tab")
key("Return")
print("6. the credits")
menu = eventually(lambda: next((w for w in showing_windows(app) if w.description == "Level menu"), None),
                  "no menu after the loss screen")
activate("Tulie")
key("Tab")
key("Tab")
key("Return")
check_window(window_named(app, "Credits"), "frame", "credits")
print("PASSED: every window has a role and a description, every button a name, and a move is heard")
