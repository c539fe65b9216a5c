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

echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
