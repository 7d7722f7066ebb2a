#!/usr/bin/env bash
# cgi_bench: requests per second and latency of the guestbook CGI program under lighttpd.
#
# Usage: bench/cgi_bench.sh [--build-dir DIR] [--seconds N]
#
# Serves the guestbook of the build in DIR (build/ by default; use a Release build) and a
# minimal C CGI program (bench/cgi_baseline) that prints a page of exactly the guestbook's
# size, both through scripts/serve on a loopback port, and measures each with wrk at 1 and
# 8 connections for N seconds (10 by default) after a one-second warm-up. Prints requests
# per second, mean, median and 99th-percentile latency, and the guestbook's share of the
# baseline's throughput. Traffic goes to 127.0.0.1 only; the server is stopped at the end.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
seconds=10
while (($#)); do
  case $1 in
    --build-dir) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "cgi_bench: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[[ $seconds =~ ^[1-9][0-9]{0,2}$ ]] || { echo "cgi_bench: --seconds takes 1 to 999" >&2; exit 2; }
for tool in wrk curl cc; do
  command -v "$tool" >/dev/null || { echo "cgi_bench: $tool is missing; run scripts/setup" >&2; exit 1; }
done

cmake --build "$build" --target guestbook >/dev/null
build=$(cd "$build" && pwd)
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
[[ $type == Release ]] || echo "cgi_bench: warning: $build is a '$type' build, not Release" >&2

out=$build/cgi_bench
mkdir -p "$out"
query='name=Ann+Lee&message=Hello+%3Cworld%3E%21'
guestbook=$build/examples/guestbook/guestbook

# The baseline prints a body of the guestbook's size (its output less the 27-byte header).
page=$(env -i REQUEST_METHOD=GET QUERY_STRING="$query" "$guestbook" | wc -c)
size=$((page - 27))
cc -O2 -DWL_PAGE_SIZE="$size" -o "$out/cgi_baseline" "$root/bench/cgi_baseline/cgi_baseline.c"

serve_pid=""
# SIGTERM, not SIGINT: a background job of a script starts with SIGINT ignored.
stop() {
  [[ -n $serve_pid ]] || return 0
  kill -TERM "$serve_pid" 2>/dev/null || true
  for _ in {1..100}; do
    kill -0 "$serve_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$serve_pid" 2>/dev/null || true
  wait "$serve_pid" 2>/dev/null || true
  serve_pid=""
}
trap stop EXIT
trap 'stop; exit 130' INT TERM

# A port from the dynamic range; a taken one makes serve stop at once, so try a few.
for _ in {1..5}; do
  port=$((20000 + RANDOM % 20000))
  "$root/scripts/serve" --no-build --build-dir "$build" --port "$port" \
    --cgi baseline="$out/cgi_baseline" >"$out/serve.out" 2>"$out/serve.err" &
  serve_pid=$!
  for _ in {1..150}; do
    grep -q '^Serving' "$out/serve.out" 2>/dev/null && break
    kill -0 "$serve_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^Serving' "$out/serve.out" && break
  stop
done
[[ -n $serve_pid ]] || { cat "$out/serve.err" >&2; echo "cgi_bench: the server did not start" >&2; exit 1; }

base=http://127.0.0.1:$port/cgi-bin
for name in guestbook baseline; do
  got=$(curl -s -o /dev/null -w '%{http_code} %{size_download}' --max-time 5 "$base/$name?$query")
  [[ $got == "200 $size" ]] || { echo "cgi_bench: $name answered '$got', expected '200 $size'" >&2; exit 1; }
done

# Converts a wrk time (850.12us, 1.20ms, 2.00s) to milliseconds.
to_ms() {
  awk -v t="$1" 'BEGIN {
    n = t + 0; unit = t; sub(/^[0-9.]+/, "", unit)
    if (unit == "us") n /= 1000; else if (unit == "s") n *= 1000; else if (unit == "m") n *= 60000
    printf "%.2f", n }'
}

echo "machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)"
echo "page: $size bytes; $seconds s per run; lighttpd $(lighttpd -v | sed -n 's/^lighttpd\/\([^ ]*\).*/\1/p')"
printf '%-10s %5s %10s %10s %10s %10s\n' program conns req/s mean_ms p50_ms p99_ms
declare -A rps
for connections in 1 8; do
  threads=$((connections < 2 ? connections : 2))
  for name in guestbook baseline; do
    url="$base/$name?$query"
    wrk -t "$threads" -c "$connections" -d 1s "$url" >/dev/null
    wrk -t "$threads" -c "$connections" -d "${seconds}s" --latency "$url" >"$out/wrk-$name-$connections.txt"
    report=$out/wrk-$name-$connections.txt
    if grep -q 'Non-2xx\|Socket errors' "$report"; then
      cat "$report" >&2
      echo "cgi_bench: $name had failed requests" >&2
      exit 1
    fi
    rate=$(awk '/^Requests\/sec:/ { print $2 }' "$report")
    mean=$(to_ms "$(awk '$1 == "Latency" { print $2; exit }' "$report")")
    p50=$(to_ms "$(awk '$1 == "50%" { print $2 }' "$report")")
    p99=$(to_ms "$(awk '$1 == "99%" { print $2 }' "$report")")
    rps[$name-$connections]=$rate
    printf '%-10s %5s %10s %10s %10s %10s\n' "$name" "$connections" "$rate" "$mean" "$p50" "$p99"
  done
done
for connections in 1 8; do
  awk -v g="${rps[guestbook-$connections]}" -v b="${rps[baseline-$connections]}" -v c="$connections" \
    'BEGIN { printf "guestbook/baseline throughput at %s connection(s): %.2f\n", c, g / b }'
done
