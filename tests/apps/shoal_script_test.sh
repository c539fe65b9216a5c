#!/usr/bin/env bash
# The ./shoal script as a person at a terminal meets it: a wrong option is refused with one line
# and the usage exit code before anything is built, and the packages it asks for are the ones the
# commands need. Each case runs in well under a second: none may reach a build.
set -uo pipefail
SHOAL="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/shoal"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0

# expect NAME CODE PATTERN -- COMMAND...: the command exits CODE and its error output matches
# PATTERN (an extended regular expression).
expect() {
  local name="$1" code="$2" pattern="$3"
  shift 4
  local out status
  out=$("$@" 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne $code ]]; then
    echo "FAILED $name: exit $status, not $code; it said: $out"
    failures=$((failures + 1))
  elif ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAILED $name: no line matching \"$pattern\" in: $out"
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}

# A machine as a user without root or sudo sees it: dpkg lists only what FAKE_INSTALLED names.
mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
printf '%s\n' "${FAKE_INSTALLED:-}"
FAKE
printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || /usr/bin/id "$@"\n' >"$work/bin/id"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
as_user() { PATH="$work/bin:$PATH" "$@"; }

expect npm_is_asked_for_with_the_browser_packages 1 'apt-get install .* npm( |$)' -- \
  as_user env FAKE_INSTALLED="" "$SHOAL" build web
expect npm_from_an_installed_node_is_enough 1 'apt-get install ' -- \
  as_user env FAKE_INSTALLED="ii  nodejs, nodejs-dev, npm" "$SHOAL" build web
if as_user env FAKE_INSTALLED="ii  nodejs, nodejs-dev, npm" "$SHOAL" build web 2>&1 | grep -qE 'install .* npm( |$)'; then
  echo "FAILED npm_from_an_installed_node_is_enough: asked for Debian's npm beside a node that carries one"
  failures=$((failures + 1))
fi

# Options are checked before any build: these would otherwise first build the page for minutes.
for bad in "--port 99999" "--port 0" "--port x" "--backend-port 65536" "--port" "--colour"; do
  # shellcheck disable=SC2086
  expect "web_refuses ${bad}" 2 '^\./shoal web: .*(port|option)' -- "$SHOAL" web $bad
done
for bad in "--seeds 0" "--seeds many" "--hours 0" "--hours 49" "--hours 1e3" "--jobs -2" \
  "--away 8x" "--away 8h,,soon" "--out" "--verbose"; do
  # shellcheck disable=SC2086
  expect "balance_refuses ${bad}" 2 '^\./shoal balance: ' -- "$SHOAL" balance $bad
done
expect build_refuses_an_unknown_preset 2 'no preset "fast"' -- "$SHOAL" build fast
expect docs_refuses_an_unknown_option 2 'unknown option --chek' -- "$SHOAL" docs --chek
expect usage_errors_share_one_exit_code 2 'no command' -- "$SHOAL" nonsense
expect fuzz_refuses_a_bad_job_count 2 '--jobs' -- "$SHOAL" fuzz --jobs 0

# ./shoal web with a site and a backend already built (the suite's own): it serves, ends cleanly
# on Ctrl-C, and never leaves its backend behind. Needs node, which the browser packages bring.
port_is_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {
  local port
  for port in $(shuf -i 20000-60000 -n 50); do
    port_is_open "$port" || { echo "$port"; return; }
  done
}
# web_session NAME [options]: starts ./shoal web in its own process group, as a terminal runs it,
# and waits (on its output, not on a clock) until it serves; sets WEB_PID and BACKEND_PORT.
web_session() {
  local name="$1" line
  shift
  mkfifo "$work/$name.out"
  SHOAL_WEB_SITE="$work/site" SHOAL_BACKEND="$SHOAL_BACKEND" setsid "$SHOAL" web "$@" \
    >"$work/$name.out" 2>"$work/$name.err" &
  WEB_PID=$!
  BACKEND_PORT=""
  exec {out}<"$work/$name.out"
  while IFS= read -r line <&"$out"; do
    [[ "$line" =~ ^Listening\ on\ http://127\.0\.0\.1:([0-9]+) ]] && BACKEND_PORT="${BASH_REMATCH[1]}"
    [[ "$line" == serving* ]] && break
  done
  cat <&"$out" >/dev/null &
  exec {out}<&-
}
check() {
  if eval "$2"; then passed=$((passed + 1)); else echo "FAILED $1: $3"; failures=$((failures + 1)); fi
}
if [[ -n "${SHOAL_BACKEND:-}" ]] && command -v node >/dev/null; then
  mkdir -p "$work/site" && echo page >"$work/site/index.html"
  web_session interrupted --port "$(free_port)"
  check web_tells_its_backend '[[ -n "$BACKEND_PORT" ]]' "no backend URL in $(cat "$work/interrupted.err")"
  kill -INT -- "-$WEB_PID"
  wait "$WEB_PID"
  status=$?
  check web_ends_cleanly_on_ctrl_c '[[ $status -eq 0 ]] && ! grep -q unbound "$work/interrupted.err"' \
    "exit $status: $(cat "$work/interrupted.err")"
  check web_stops_its_backend_on_ctrl_c '! port_is_open "$BACKEND_PORT"' "the backend still listens on $BACKEND_PORT"

  web_session ended --port "$(free_port)"
  kill "$(ps -o pid=,comm= -g "$WEB_PID" | awk '$2 == "node" { print $1 }')"
  wait "$WEB_PID"
  check web_stops_its_backend_when_the_page_server_ends '! port_is_open "$BACKEND_PORT"' \
    "the backend still listens on $BACKEND_PORT: $(cat "$work/ended.err")"

  # Its own backend cannot start: the port is taken, here by another of its backends.
  web_session holder --port "$(free_port)"
  expect web_stops_when_its_backend_cannot_start 1 'development backend could not start on 127.0.0.1:'"$BACKEND_PORT" -- \
    env SHOAL_WEB_SITE="$work/site" "$SHOAL" web --port "$(free_port)" --backend-port "$BACKEND_PORT"
  kill -INT -- "-$WEB_PID"
  wait "$WEB_PID"
else
  echo "skipped the ./shoal web sessions: no SHOAL_BACKEND or no node"
fi

echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
