# A Wine session: a prefix set to Windows 10, a private Xvfb display, and a
# clean stop of everything started. Sourced after common.sh.

SESSION_XVFB_PID=""

# Off in every process of a session: Wine's crash debugger, which would hold
# a crashed process open waiting for someone, and the menu builder, which
# every saved shortcut starts and which piles up under load until the Wine
# server runs out of handles.
SESSION_DLLS_OFF="winedbg.exe,winemenubuilder.exe=d"
export WINEDLLOVERRIDES="$SESSION_DLLS_OFF"
# No BSTR cache: a freed BSTR goes straight back to the COM task allocator,
# where the broker double sees that every BSTR it handed out was freed.
export OANOCACHE=1
# Off while a prefix is made, as well: Mono and Gecko.
BOOT_DLLS_OFF="mscoree,mshtml=;$SESSION_DLLS_OFF"

# What a ready prefix has been given; a prefix marked with anything else was
# made by other scripts and is made again.
PREFIX_RECIPE="win10, no crash debugger"
AEDEBUG_KEY='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'

# Makes PREFIX a Windows 10 prefix when it is not one yet. The prefix is
# marked ready only after every step has succeeded; one that is not, or is
# marked by other scripts, is removed and made again.
prepare_prefix() {
  local prefix="$1"
  local ready="$prefix/.zanwel-ready" making="$prefix/.zanwel-making"
  if [ -f "$ready" ] && [ "$(cat "$ready")" = "$PREFIX_RECIPE" ]; then
    return 0
  fi
  if [ -n "$(ls -A "$prefix" 2>/dev/null)" ]; then
    [ -f "$ready" ] || [ -f "$making" ] \
      || die "$prefix is not empty and not a prefix of these scripts: remove it or name another"
    log "making the prefix $prefix again: it was left unfinished or made by older scripts"
    rm -rf "$prefix"
  fi
  mkdir -p "$prefix"
  touch "$making"
  # No Mono or Gecko: nothing here needs them, and their installers would ask.
  run_step "wineboot of $prefix" env WINEDLLOVERRIDES="$BOOT_DLLS_OFF" \
    WINEPREFIX="$prefix" wine wineboot -i
  # node.exe refuses Wine's default Windows version.
  run_step "winecfg /v win10" env WINEPREFIX="$prefix" wine winecfg /v win10
  # With no debugger to start, a crashing process ends at once with its
  # exception code. (Auto=0 would not do: Wine then asks in a message box.)
  run_step "turning off the crash debugger" env WINEPREFIX="$prefix" \
    wine reg add "$AEDEBUG_KEY" /v Debugger /t REG_SZ /d "" /f
  run_step "wineserver -w" env WINEPREFIX="$prefix" wineserver -w
  printf '%s\n' "$PREFIX_RECIPE" >"$ready"
  rm -f "$making"
}

# Starts Xvfb on a free display and the session for PREFIX.
session_start() {
  export WINEPREFIX="$1"
  # A server of this prefix started without our display would make every
  # window fail.
  wineserver -k 2>/dev/null || true
  local display
  for display in $(seq 90 140); do
    [ -e "/tmp/.X${display}-lock" ] && continue
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    SESSION_XVFB_PID=$!
    sleep 0.3
    if kill -0 "$SESSION_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$display"
      break
    fi
    SESSION_XVFB_PID=""
  done
  [ -n "$SESSION_XVFB_PID" ] || die "no free X display"
  prepare_prefix "$WINEPREFIX"
  # The desktop process starts with the standard error of the first program
  # that needs it and keeps it for the session: were that a test's child
  # with a pipe, the pipe would never close and the test would wait for
  # good. So the desktop is started here, by a program whose output goes to
  # a file.
  run_step "starting the desktop" wine rundll32.exe user32.dll,GetDesktopWindow
}

# Starts a session in a new prefix under TMPDIR that is removed at exit.
# NAME names the kind of run in the directory's name.
session_start_throwaway() {
  SESSION_THROWAWAY_ROOT="$(mktemp -d "${TMPDIR:-/tmp}/zanwel-$1.XXXXXX")"
  trap 'session_stop; rm -rf "$SESSION_THROWAWAY_ROOT"' EXIT
  session_start "$SESSION_THROWAWAY_ROOT/prefix"
}

# Ends what the session started: the processes of its prefix alone (never a
# broad kill) and its own Xvfb.
session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true
  fi
  if [ -n "$SESSION_XVFB_PID" ]; then
    kill "$SESSION_XVFB_PID" 2>/dev/null || true
    wait "$SESSION_XVFB_PID" 2>/dev/null || true
    SESSION_XVFB_PID=""
  fi
}
# The stop runs on every way out, a signal included.
trap session_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs node.exe with the given arguments from the repository root. Its output
# goes to files first (node.exe under Wine dies when stdout is a pipe), then
# to our own stdout and stderr; returns node's exit code. It runs in the
# background so that a signal stops the session at once: bash would keep a
# trap waiting until a foreground command ends.
session_node() {
  local out err node rc=0
  out="$(mktemp)"; err="$(mktemp)"
  (cd "$ROOT" && exec wine "$NODE_EXE" "$@" >"$out" 2>"$err" </dev/null) &
  node=$!
  wait "$node" || rc=$?
  cat "$out"; cat "$err" >&2
  rm -f "$out" "$err"
  return "$rc"
}
