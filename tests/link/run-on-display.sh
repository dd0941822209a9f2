#!/bin/bash
# Runs the given test on the X display that xvfb-run made, with a window manager of its
# own started first: Qt learns at start-up whether a window manager answers, and only
# then asks it to activate windows.
set -u
config=$(mktemp -d)
XDG_CONFIG_HOME=$config openbox >/dev/null 2>&1 &
# Ended by its job, the only one: bash signals a job only while it runs, whereas the
# process id of a window manager that has ended may by then belong to another process.
trap 'kill %1 2>/dev/null; rm -rf "$config"' EXIT
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ]; then
    echo "the window manager did not come up" >&2
    exit 1
  fi
  sleep 0.05
done
"$@"
