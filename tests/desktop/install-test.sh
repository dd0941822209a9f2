#!/bin/bash
# Installs the built program into temporary folders and starts it as the desktop would:
# the layout under the prefix, the desktop entry and the MIME type as the desktop's
# tools read them, the Debian package as lintian checks it, a pupil document from the
# command line, a second start that hands its document over, also on a home path too
# long for a socket in the cache folder, a start whose folder for the hand-over another
# took first, and the database copy of a teacher who cannot write the application
# folder. Runs on an X display (xvfb-run) to see the windows.
# Usage: install-test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
# The programs started in the background are signalled by their job, never by a process
# id: bash signals a job only while it runs, whereas the id of a process that has ended
# may by then belong to a process of a test running beside this one.
# (jobs answers in a command substitution, but not in a pipeline.)
job_of() { local listed; listed=$(jobs -l); sed -n "s/^\[\([0-9]*\)\][-+ ]*$1 .*/%\1/p" <<<"$listed"; }
running_jobs() { local listed; listed=$(jobs -r); sed -n 's/^\[\([0-9]*\)\].*/%\1/p' <<<"$listed"; }
job_runs() {
  local job
  for job in $(running_jobs); do [ "$job" = "$1" ] && return 0; done
  return 1
}
stop_jobs() {
  local job
  for job in $(running_jobs); do kill -9 "$job" 2>/dev/null || true; done
}
trap 'stop_jobs; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }

step "install with a prefix and DESTDIR"
DESTDIR=$work/dest cmake --install "$build" --prefix /usr >/dev/null
[ "$(readlink "$work/dest/usr/bin/zarazavur")" = ../lib/zarazavur/bin/zarazavur ] || fail "bin/zarazavur is no link into the application folder"
for f in lib/zarazavur/bin/zarazavur lib/zarazavur/Rurudevazodudazirir2010.fhd lib/zarazavur/Resources/phrasedb.key \
         share/applications/zarazavur.desktop share/mime/packages/zarazavur-pupil.xml \
         share/icons/hicolor/scalable/apps/zarazavur.svg share/icons/hicolor/48x48/apps/zarazavur.png; do
  [ -e "$work/dest/usr/$f" ] || fail "$f is not installed"
done
[ -x "$work/dest/usr/lib/zarazavur/Resources/setSelectionWithPaste.sh" ] || fail "the scripts lost their execute bit"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

step "desktop entry and MIME type"
desktop-file-validate "$prefix/share/applications/zarazavur.desktop" | grep -v 'hint:' && fail "desktop entry" || true
grep -qx 'Exec=zarazavur %F' "$prefix/share/applications/zarazavur.desktop" || fail "Exec"
grep -qx 'MimeType=application/x-zarazavur-pupil;' "$prefix/share/applications/zarazavur.desktop" || fail "MimeType"
xmllint --noout "$prefix/share/mime/packages/zarazavur-pupil.xml"
mkdir -p "$work/mime/packages"
cp "$prefix/share/mime/packages/zarazavur-pupil.xml" "$work/mime/packages/"
update-mime-database "$work/mime" 2>/dev/null
grep -q 'application/x-zarazavur-pupil:\*\.qxkopfnoten' "$work/mime/globs2" || fail "glob *.qxkopfnoten"
grep -q 'application/x-zarazavur-pupil:\*\.qxk$' "$work/mime/globs2" || fail "glob *.qxk"
grep -q 'KobalundKopfnoten application/x-zarazavur-pupil' "$work/mime/XMLnamespaces" || fail "root element"
grep -q 'application/x-zarazavur-pupil application/xml' "$work/mime/subclasses" || fail "subclass of XML"

step "Debian package"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null 2>&1)
deb=$(ls "$work"/pkg/zarazavur_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6svg6 libsqlcipher0 xdotool x11-utils procps libxcb1 libxcb-res0 qt6-translations-l10n qt6-qpa-plugins \
  libenchant-2-2 hunspell-de-de; do
  [[ $depends == *"$p"* ]] || fail "the package does not depend on $p"
done
dpkg-deb -c "$deb" | grep >/dev/null './usr/bin/zarazavur -> ../lib/zarazavur/bin/zarazavur' || fail "package link"
lintian --allow-root --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in the package"
if [ "$(id -u)" -eq 0 ]; then
  apt-get install -s "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install the package"; }
fi

# A teacher of one's own: preferences (no first launch), data and runtime folders.
teacher() {
  local home=$work/$1
  mkdir -p "$home/config" "$home/data" "$home/runtime" "$home/Dokumente"
  chmod 700 "$home/runtime"
  : >"$home/config/de.vqz.qx11.prf"
  echo "HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime"
}
# The windows of a process on the display, one title a line.
titles() {
  for w in $(xdotool search --all --onlyvisible --pid "$1" --name '' 2>/dev/null); do
    xdotool getwindowname "$w"
  done
}
wait_for() { # seconds, command...
  local until=$((SECONDS + $1)); shift
  until "$@"; do [ $SECONDS -lt $until ] || return 1; sleep 0.1; done
}

step "a pupil document from the command line, then a second start"
env=$(teacher lehrerin)
pupil_dir=$work/lehrerin/Dokumente/Klasse\ 4b
mkdir -p "$pupil_dir"
cat >"$pupil_dir/Müller, Anna.qxkopfnoten" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<KobalundKopfnoten><Version>1</Version><Vorname>Anna</Vorname><Name>Müller</Name><Geschlecht>1</Geschlecht><Kopfnoten></Kopfnoten></KobalundKopfnoten>
XML
cp "$pupil_dir/Müller, Anna.qxkopfnoten" "$pupil_dir/Schmidt, Ben.qxk"
env $env QT_QPA_PLATFORM=xcb "$prefix/bin/zarazavur" "$pupil_dir/Müller, Anna.qxkopfnoten" &
first=$!
first_job=$(job_of "$first")
count_pupils() { [ "$(titles "$first" | grep -c Kopfnoten)" -eq "$1" ]; }
wait_for 20 count_pupils 1 || fail "the document on the command line did not open: $(titles "$first")"
shown=$(titles "$first")
grep -x 'zarazavur' <<<"$shown" >/dev/null && fail "a window is titled with the executable's name"
grep -x 'Kobalund - Satzbausteine' <<<"$shown" >/dev/null || fail "the phrase window's title is not its own: $shown"

start=$SECONDS
(cd "$work" && env $env QT_QPA_PLATFORM=xcb "$prefix/bin/zarazavur" "Lehrerin/../lehrerin/Dokumente/Klasse 4b/Schmidt, Ben.qxk") ||
  fail "the second start failed"
[ $((SECONDS - start)) -le 5 ] || fail "the second start took $((SECONDS - start)) s"
job_runs "$first_job" || fail "the first program ended"
wait_for 10 count_pupils 2 || fail "the handed-over document did not open in the first program"
[ "$(pgrep -c -f "^$prefix/bin/zarazavur")" -eq 1 ] || fail "more than one program runs"

kill -TERM "$first_job"
wait "$first" || fail "the program did not end cleanly on SIGTERM"
grep -q '^SentencesDBName=Rurudevazodudazirir2010.fhd$' "$work/lehrerin/config/de.vqz.qx11.prf" ||
  fail "the preferences were not written on quit"

step "a home path too long for a socket in the cache folder: one program, the document handed over"
env=$(teacher netz)
# A network home named after the school and the teacher, without a runtime folder: the
# socket's path in the cache folder would not fit a socket address. A temporary folder of
# the test's own, so that no other test's program is found there.
cache=$work/netz/Grundschule-am-Stadtpark-Musterstadt/Lehrkraefte/Mueller-Luedenscheidt-Annegret/.cache
in_cache=$cache/zarazavur-$(hostname)/zarazavur.socket
[ ${#in_cache} -gt 107 ] || fail "the cache folder's socket path ($in_cache) would fit a socket address"
temp=$work/tmp
mkdir "$temp"
netz_env="$env XDG_RUNTIME_DIR= XDG_CACHE_HOME=$cache TMPDIR=$temp QT_QPA_PLATFORM=xcb"
cp "$pupil_dir/Müller, Anna.qxkopfnoten" "$pupil_dir/Schmidt, Ben.qxk" "$work/netz/Dokumente/"
env $netz_env "$prefix/bin/zarazavur" "$work/netz/Dokumente/Müller, Anna.qxkopfnoten" &
first=$!
first_job=$(job_of "$first")
# The message would stand before any window of the program.
wait_for 20 count_pupils 1 || fail "the document did not open (a message instead?): $(titles "$first")"
start=$SECONDS
env $netz_env "$prefix/bin/zarazavur" "$work/netz/Dokumente/Schmidt, Ben.qxk" || fail "the second start failed"
[ $((SECONDS - start)) -le 5 ] || fail "the second start took $((SECONDS - start)) s"
job_runs "$first_job" || fail "the first program ended"
wait_for 10 count_pupils 2 || fail "the handed-over document did not open in the first program"
[ "$(pgrep -c -f "^$prefix/bin/zarazavur")" -eq 1 ] || fail "more than one program runs"
[ -S "$temp/zarazavur-$(id -u)/zarazavur.socket" ] || fail "no socket in the temporary folder"
kill -TERM "$first_job"
wait "$first" || fail "the program did not end cleanly on SIGTERM"

step "the temporary folder's name taken first: the start says so, then opens its document"
rm -rf "${temp:?}/zarazavur-$(id -u)"
ln -s "$work/netz" "$temp/zarazavur-$(id -u)"
env $netz_env "$prefix/bin/zarazavur" "$work/netz/Dokumente/Schmidt, Ben.qxk" &
alone=$!
alone_job=$(job_of "$alone")
message_shown() { titles "$alone" | grep -qx 'Kobalund'; }
wait_for 20 message_shown || fail "no message that the program cannot tell a second start: $(titles "$alone")"
titles "$alone" | grep -q 'Satzbausteine\|Kopfnoten' && fail "the program opened before its message was read"
message=$(xdotool search --all --onlyvisible --pid "$alone" --name '^Kobalund$' | head -1)
xdotool windowfocus --sync "$message" key Return
document_open() { titles "$alone" | grep -q Kopfnoten; }
wait_for 20 document_open || fail "after the message the document did not open: $(titles "$alone")"
kill -TERM "$alone_job"
wait "$alone" || fail "the program did not end cleanly"
[ -L "$temp/zarazavur-$(id -u)" ] || fail "the link in the temporary folder was replaced"

step "a teacher who cannot write the application folder"
if [ "$(id -u)" -eq 0 ]; then
  as_teacher=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$work"
else
  as_teacher=()
  chmod -R a-w "$prefix/lib/zarazavur"
fi
env=$(teacher kollege)
chown -R 65534:65534 "$work/kollege" 2>/dev/null || true
(cd "$work/kollege" && exec env $env QT_QPA_PLATFORM=offscreen "${as_teacher[@]}" "$prefix/bin/zarazavur") &
other=$!
other_job=$(job_of "$other")
copy=$work/kollege/data/zarazavur/Rurudevazodudazirir2010.fhd
wait_for 20 test -s "$copy" || fail "no copy of the database in XDG_DATA_HOME"
sleep 1
kill -TERM "$other_job"
wait "$other" || fail "the program did not end cleanly"
grep -qx "SentencesDBName=$copy" "$work/kollege/config/de.vqz.qx11.prf" || fail "the copy's path is not stored"
cmp -s "$copy" "$prefix/lib/zarazavur/Rurudevazodudazirir2010.fhd" || fail "the copy differs"
[ -w "$copy" ] || [ "$(id -u)" -eq 0 ] || fail "the copy is not writable"
chmod -R u+w "$prefix" 2>/dev/null || true
echo "install test passed"
