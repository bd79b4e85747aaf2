#!/usr/bin/env python3
"""The editor's window as a screen reader finds it on the AT-SPI bus: every
control's role, name and actions in English and in Spanish, the spinner
stepped and the logo pressed through their actions, Save's action opening the
folder picker, found by its title, and, given a stick, a save through that
picker with the result announced. Run by script/test-screen-reader, which
starts the bus, the registry, the X server and the editor.

    check_window.py PAGES_FILE MAKER_PAGE [STICK]

PAGES_FILE is where the editor's web browser (a stand-in on PATH) writes each
page it was asked to open; MAKER_PAGE is the page the logo must open; STICK,
when given, is the root of a mounted stick to save to.
"""

import os
import re

import sys
import time

import pyatspi

PROGRAM = "kestran-editor"
SETTLE_SECONDS = 15

# Per language: (role, name, actions the control offers) of every control a
# screen-reader user reaches, and the texts shown besides.
CONTROLS = {
    "English": [
        ("combo box", "English", {"Press"}),
        ("text", "Language", {"SetFocus"}),
        ("text", "Profile (1-99)", {"SetFocus"}),
        ("spin button", "Profile up/down", {"Increase", "Decrease"}),
        ("text", "Service Name (Max. 11 Characters)", {"SetFocus"}),
        ("text", "TS ID (1-9999)", {"SetFocus"}),
        ("text", "Service ID (1-9999)", {"SetFocus"}),
        ("push button", "Save", {"Press"}),
        ("link", "KESTRAN web site", {"Press"}),
        ("text", "Instructions", {"SetFocus"}),
    ],
    "Español": [
        ("combo box", "Español", {"Press"}),
        ("text", "Idioma", {"SetFocus"}),
        ("text", "Perfil (1-99)", {"SetFocus"}),
        ("spin button", "Perfil arriba/abajo", {"Increase", "Decrease"}),
        ("text", "Nombre del servicio (Max. 11 Caracteres)", {"SetFocus"}),
        ("text", "TS ID (1-9999)", {"SetFocus"}),
        ("text", "ID del servicio (1-9999)", {"SetFocus"}),
        ("push button", "Guardar", {"Press"}),
        ("link", "Sitio web de KESTRAN", {"Press"}),
        ("text", "Instrucciones", {"SetFocus"}),
    ],
}
PICKER_TITLE = {"English": "Select USB disk", "Español": "Seleccionar unidad USB"}
# Roles that tell a screen reader nothing about what a control is.
MEANINGLESS_ROLES = {"filler", "unknown", "panel", "invalid"}

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}", flush=True)


def wait_for(what, probe, seconds=SETTLE_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise TimeoutError(f"{what} did not happen within {seconds} s")
        time.sleep(0.1)


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def actions_of(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return {}
    return {action.getName(i): i for i in range(action.nActions)}


def do_action(accessible, name):
    index = actions_of(accessible).get(name)
    if index is None:
        fail(f"{accessible.getRoleName()} '{accessible.name}' has no action {name}")
        return
    accessible.queryAction().doAction(index)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == PROGRAM), None)


def editor_window():
    app = application()
    return next((w for w in app if w is not None and w.getRoleName() == "frame"), None) if app else None


def shown_control(window, role, name):
    return next((a for a in walk(window)
                 if a.getRoleName() == role and a.name == name and showing(a)), None)


def check_controls(window, language):
    print(f"-- the controls in {language}", flush=True)
    for role, name, actions in CONTROLS[language]:
        control = shown_control(window, role, name)
        if control is None:
            fail(f"{language}: no {role} named '{name}' is shown")
            continue
        missing = actions - set(actions_of(control))
        if missing:
            fail(f"{language}: {role} '{name}' lacks the actions {sorted(missing)}"
                 f" (has {sorted(actions_of(control))})")
    # Whatever takes the focus says what it is, what it is called, and what
    # can be done with it.
    for accessible in walk(window):
        state = accessible.getState()
        if not (state.contains(pyatspi.STATE_FOCUSABLE) and showing(accessible)):
            continue
        role = accessible.getRoleName()
        if accessible.getRoleName() == "list item":
            continue  # the language list's items, named by their own text
        if role in MEANINGLESS_ROLES or not accessible.name or not actions_of(accessible):
            fail(f"{language}: a focusable control has role '{role}', name '{accessible.name}'"
                 f" and actions {sorted(actions_of(accessible))}")
    combo = shown_control(window, "combo box", language)
    if combo is not None:
        labels = [r.getTarget(0).name for r in combo.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        expected = "Language" if language == "English" else "Idioma"
        if labels != [expected]:
            fail(f"{language}: the language list is labelled {labels}, not ['{expected}']")


def check_spinner(window):
    print("-- the spinner steps through its actions", flush=True)
    spinner = shown_control(window, "spin button", "Profile up/down")
    profile = shown_control(window, "text", "Profile (1-99)")
    name = shown_control(window, "text", "Service Name (Max. 11 Characters)")
    if not (spinner and profile and name):
        fail("the spinner, the profile box or the name box is missing: no step checked")
        return
    do_action(spinner, "Increase")
    do_action(spinner, "Increase")
    try:
        wait_for("profile 3", lambda: text_of(profile) == "3" and text_of(name) == "TV ZEK 3", 5)
    except TimeoutError:
        fail(f"two increases show profile '{text_of(profile)}', name '{text_of(name)}'")
    do_action(spinner, "Decrease")
    try:
        wait_for("profile 2", lambda: text_of(profile) == "2" and text_of(name) == "TV ZEK 2", 5)
    except TimeoutError:
        fail(f"a decrease shows profile '{text_of(profile)}', name '{text_of(name)}'")


def check_logo(window, pages_file, maker_page):
    print("-- the logo's press opens the maker's page", flush=True)
    logo = shown_control(window, "link", "KESTRAN web site")
    if logo is None:
        fail("no link named 'KESTRAN web site': its press not checked")
        return
    do_action(logo, "Press")
    try:
        wait_for("the maker's page", lambda: open(pages_file).read().split() == [maker_page], 10)
    except (TimeoutError, FileNotFoundError):
        try:
            opened = open(pages_file).read().split()
        except FileNotFoundError:
            opened = []
        fail(f"the logo's press opened {opened}, not ['{maker_page}']")


def open_picker(window, language):
    """Presses Save by its action; the picker found by its title, or None."""
    save_name = next(name for role, name, _ in CONTROLS[language] if role == "push button")
    save = shown_control(window, "push button", save_name)
    if save is None:
        fail(f"no button named '{save_name}': the picker not checked")
        return None
    do_action(save, "Press")
    title = PICKER_TITLE[language]
    app = application()
    try:
        return wait_for(f"the picker '{title}'", lambda: next(
            (w for w in app if w is not None and w.name == title and showing(w)), None))
    except TimeoutError:
        fail(f"Save's action opened no window named '{title}': "
             f"{[w.name for w in app if w is not None]}")
        return None


def picker_button(picker, names):
    found = next((a for a in walk(picker) if a.getRoleName() == "push button"
                  and a.name.replace("&", "") in names), None)
    if found is None:
        fail(f"the picker '{picker.name}' has no button named {names}")
    return found


def check_save_opens_picker(window, language):
    print(f"-- Save's action opens the picker ({language})", flush=True)
    picker = open_picker(window, language)
    # Closed as a screen-reader user closes it: its Cancel button's action.
    if picker is None:
        return
    cancel = picker_button(picker, ("Cancel", "Cancelar"))
    if cancel is None:
        return
    title = picker.name
    do_action(cancel, "Press")
    try:
        wait_for("the picker to close", lambda: not any(
            w is not None and w.name == title and showing(w) for w in application()))
    except TimeoutError:
        fail(f"the picker '{title}' did not close on Cancel")


def check_save(window, stick):
    print("-- a save through the picker, the result announced", flush=True)
    picker = open_picker(window, "English")
    if picker is None:
        return
    # The picker's name box has the focus as it opens; the path goes in as a
    # screen reader's user types it, then its Choose button is pressed.
    name_box = wait_for("the picker's focused name box", lambda: next(
        (a for a in walk(picker) if a.getRoleName() == "text"
         and a.getState().contains(pyatspi.STATE_FOCUSED)), None), 5)
    name_box.queryEditableText().setTextContents(stick)
    choose = picker_button(picker, ("Choose",))
    if choose is None:
        return
    wait_for("Choose to be enabled", lambda: choose.getState().contains(pyatspi.STATE_ENABLED), 5)
    do_action(choose, "Press")
    # The receipt: the values saved (the profile the spinner's check left)
    # and the stick, which has no label, by its folder; the whole path is
    # read with it.
    announced = re.compile("Saved and checked: TV ZEK [0-9]+ \u00b7 SID [0-9]+ \u00b7 TS ID "
                           "[0-9]+ on " + re.escape(os.path.basename(stick)))
    try:
        receipt = wait_for(f"'{announced.pattern}'", lambda: next(
            (a for a in walk(window) if a.getRoleName() == "label"
             and announced.fullmatch(a.name or "") and showing(a)), None), 10)
        if receipt.description != stick:
            fail(f"the receipt's description is '{receipt.description}', not the path {stick}")
    except TimeoutError:
        labels = [a.name for a in walk(window) if a.getRoleName() == "label" and a.name]
        fail(f"after the save no label says '{announced.pattern}': {labels}")
    written = sorted(os.listdir(stick))
    if written != ["ProgName.txt", "SID.txt", "TSID.txt"]:
        fail(f"the stick holds {written} after the save")


def choose_spanish(window):
    print("-- Spanish chosen with the keyboard in the language list", flush=True)
    typing = shown_control(window, "text", "Language")
    if typing is None:
        raise AssertionError("the language list's typing field is not shown")
    typing.queryComponent().grabFocus()
    wait_for("the language list's focus",
             lambda: typing.getState().contains(pyatspi.STATE_FOCUSED), 5)
    down = 0xFF54  # the Down arrow's key symbol
    pyatspi.Registry.generateKeyboardEvent(down, None, pyatspi.KEY_SYM)
    wait_for("the Spanish texts", lambda: shown_control(window, "combo box", "Español"), 10)


def main():
    pages_file, maker_page = sys.argv[1], sys.argv[2]
    window = wait_for(f"{PROGRAM}'s window on the AT-SPI bus", editor_window, 30)
    wait_for("the window's controls", lambda: shown_control(window, "push button", "Save"))
    if not window.name.startswith("KESTRAN"):
        fail(f"the window is named '{window.name}', not by its title")
    check_controls(window, "English")
    check_spinner(window)
    check_logo(window, pages_file, maker_page)
    check_save_opens_picker(window, "English")
    if len(sys.argv) > 3:
        check_save(window, sys.argv[3])
    choose_spanish(window)
    check_controls(window, "Español")
    check_save_opens_picker(window, "Español")
    if failures:
        print(f"screen reader check: {len(failures)} failed", flush=True)
        return 1
    print("screen reader check: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
