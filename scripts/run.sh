#!/usr/bin/env bash
# Installs what is needed, builds the program and the demo generator (not the
# tests), creates the demo repository when it is missing (or writes it anew when
# an earlier version wrote it in a form this one refuses), saves its connection
# when no connection is saved yet, and starts Sennavik. Once built, the program
# starts directly with build/bin/sennavik.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh sennavik sennavik-demo sennavik-sql

demo_db=build/bin/demo/DEMO.db
# A demo an earlier version wrote (an earlier repository form, the planner's
# statistics) is refused at log-on: it holds only generated rows, so it is
# written anew rather than rewritten.
if [ -f "$demo_db" ] && [ -x build/bin/sennavik-sql ]; then
  if ! check=$(build/bin/sennavik-sql "$demo_db" "select 1 AS X from dual" 2>&1) \
     && [[ "$check" == *"ORA-01122"* ]]; then
    echo "The demo repository $demo_db is refused ($check)."
    echo "Writing it anew ..."
    rm -f "$demo_db"
  fi
fi
if [ ! -f "$demo_db" ]; then
  if [ ! -x build/bin/sennavik-demo ]; then
    echo "The demo generator (build/bin/sennavik-demo) is not built." >&2
    exit 1
  fi
  echo "Creating the demo repository $demo_db ..."
  build/bin/sennavik-demo "$demo_db"
fi

# The demo's documented login (the generator's defaults), saved for a
# one-click start when the user has no saved connection yet.
login_dir="${XDG_CONFIG_HOME:-$HOME/.config}/Sennavik"
login_file="$login_dir/Login.txt"
if [ ! -f "$login_file" ] || ! grep -q '[^[:space:]]' "$login_file"; then
  # Owner-only, as the program itself creates it: the file holds passwords.
  (umask 077 && mkdir -p "$login_dir")
  chmod 700 "$login_dir"
  (umask 077 && printf 'DEMO,PERFSTAT,perfstat\r\n' > "$login_file")
  chmod 600 "$login_file"
fi

if [ ! -x build/bin/sennavik ]; then
  echo "The program (build/bin/sennavik) is not built." >&2
  exit 1
fi
exec build/bin/sennavik
