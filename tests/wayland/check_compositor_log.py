#!/usr/bin/env python3
"""What weston saw of the editor, read from its protocol log (weston
--logger-scopes=proto): the client's toplevel got its title and app id, the
compositor configured it, and the client answered with a drawn frame, a
buffer attached and committed on the toplevel's surface after it acknowledged
the configure, which the compositor then presented (the frame callback done).
With two screenshots (before the editor started and after its frame, as PPM)
it also checks that the window's pixels reached the screen.

    check_compositor_log.py LOG TITLE APP_ID [BEFORE.ppm AFTER.ppm WIDTH HEIGHT]

Exits 0 once all of it is there; prints what is missing otherwise.
"""

import re
import sys

# [time][proto] client 0x... rq|ev interface@id.request(arguments)
LINE = re.compile(r"\[proto\] client (\S+) (rq|ev) (\w+)@(\d+)\.(\w+)\((.*)\)$")


def client_of(entries, title):
    for client, kind, interface, _, message, arguments in entries:
        if kind == "rq" and interface == "xdg_toplevel" and message == "set_title" \
                and arguments == f'"{title}"':
            return client
    return None


def check_log(entries, title, app_id):
    client = client_of(entries, title)
    if client is None:
        return [f'no toplevel was given the title "{title}"']
    mine = [e[1:] for e in entries if e[0] == client]
    problems = []
    if not any(kind == "rq" and interface == "xdg_toplevel" and message == "set_app_id"
            and arguments == f'"{app_id}"' for kind, interface, _, message, arguments in mine):
        problems.append(f'the toplevel got no app id "{app_id}"')
    # The toplevel's surface: the one its xdg_surface was made for.
    surface = None
    for kind, interface, _, message, arguments in mine:
        if kind == "rq" and interface == "xdg_wm_base" and message == "get_xdg_surface":
            match = re.search(r"wl_surface@(\d+)", arguments)
            surface = match.group(1) if match else None
            break
    if surface is None:
        return problems + ["the client made no xdg_surface"]
    acknowledged = attached = committed = presented = False
    frame_callbacks = set()
    for kind, interface, number, message, arguments in mine:
        if kind == "rq" and interface == "xdg_surface" and message == "ack_configure":
            acknowledged = True
        elif acknowledged and kind == "rq" and interface == "wl_surface" and number == surface:
            if message == "attach" and "wl_buffer@" in arguments:
                attached = True
            elif message == "frame":
                frame_callbacks.update(re.findall(r"wl_callback@(\d+)", arguments))
            elif message == "commit" and attached:
                committed = True
        elif committed and kind == "ev" and interface == "wl_callback" and message == "done" \
                and number in frame_callbacks:
            presented = True
    if not acknowledged:
        problems.append("the client never acknowledged a configure: the window was not mapped")
    elif not committed:
        problems.append("no buffer was attached and committed after the configure: nothing drawn")
    elif not presented:
        problems.append("the compositor never presented the drawn frame")
    return problems


def read_ppm(path):
    data = open(path, "rb").read()
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(fields.group(1)), int(fields.group(2))
    return width, height, data[fields.end():]


def check_screen(before_path, after_path, window_width, window_height):
    width, height, before = read_ppm(before_path)
    other_width, other_height, after = read_ppm(after_path)
    if (width, height) != (other_width, other_height):
        return ["the two screenshots differ in size"]
    # weston's panel (its clock) runs along the top; below it only the
    # editor's window changed the screen.
    top = 40
    left, right, upper, lower = width, -1, height, -1
    colours = set()
    for y in range(top, height):
        row = y * width * 3
        for x in range(width):
            at = row + x * 3
            pixel = after[at:at + 3]
            if pixel != before[at:at + 3]:
                left, right = min(left, x), max(right, x)
                upper, lower = min(upper, y), max(lower, y)
                if len(colours) < 64:
                    colours.add(pixel)
    if right < 0:
        return ["the screen did not change: the window's pixels never reached it"]
    shown_width, shown_height = right - left + 1, lower - upper + 1
    problems = []
    if shown_width < window_width or shown_height < window_height:
        problems.append(f"the screen changed over {shown_width}x{shown_height} pixels only, "
                        f"less than the window's {window_width}x{window_height}")
    # Text, boxes and the logo: a drawn window has many colours, a blank one few.
    if len(colours) < 16:
        problems.append(f"the window shows {len(colours)} colours: it looks blank")
    return problems


def main():
    log, title, app_id = sys.argv[1:4]
    entries = [m.groups() for m in map(LINE.search, open(log, errors="replace")) if m]
    problems = check_log(entries, title, app_id)
    if len(sys.argv) == 8 and not problems:
        problems += check_screen(sys.argv[4], sys.argv[5], int(sys.argv[6]), int(sys.argv[7]))
    for problem in problems:
        print(f"compositor: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
