#!/bin/bash
# Succeeds where the active window is one of this program's, or no window is active:
# the teacher is not at work in another program, and a window brought to the front now
# takes none of her keys. Fails where a window of another program is active.
here=$(dirname "$0")
active=$(xdotool getactivewindow 2>/dev/null) && [ -n "$active" ] && [ "$active" != 0 ] || exit 0
[ "$("$here/getFrontprocess.sh" "$("$here/getWindowClass.sh" "$active")")" = QXMb ]
