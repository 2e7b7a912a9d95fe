# A Wine session: a prefix set to Windows 10, a private Xvfb display, and a
# clean stop of everything started. Sourced after common.sh.

SESSION_XVFB_PID=""

# Makes PREFIX a Windows 10 prefix when it is not one yet.
prepare_prefix() {
  local prefix="$1"
  if [ ! -f "$prefix/.zanwel-ready" ]; then
    mkdir -p "$prefix"
    # No Mono or Gecko: nothing here needs them, and their installers would ask.
    WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX="$prefix" wine wineboot -i >/dev/null 2>&1 || true
    # node.exe refuses Wine's default Windows version.
    WINEPREFIX="$prefix" wine winecfg /v win10 >/dev/null 2>&1
    WINEPREFIX="$prefix" wineserver -w
    touch "$prefix/.zanwel-ready"
  fi
}

# Starts Xvfb on a free display and the session for PREFIX.
session_start() {
  export WINEPREFIX="$1"
  WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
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
  [ -n "$SESSION_XVFB_PID" ] || { log "no free X display"; return 1; }
  trap session_stop EXIT
  prepare_prefix "$WINEPREFIX"
}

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

# Runs node.exe with the given arguments from the repository root. Its output
# goes to files first (node.exe under Wine dies when stdout is a pipe), then
# to our own stdout and stderr; returns node's exit code.
session_node() {
  local out err rc=0
  out="$(mktemp)"; err="$(mktemp)"
  (cd "$ROOT" && wine "$NODE_EXE" "$@" >"$out" 2>"$err" </dev/null) || rc=$?
  cat "$out"; cat "$err" >&2
  rm -f "$out" "$err"
  return "$rc"
}
