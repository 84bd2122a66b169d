# Shared by the script tests: tells one case's outcome and counts the failed ones in `failures`.
failures=0

# report NAME EXPECTED_RC EXPECTED_TEXT RC OUTPUT
report() {
    local name=$1 expected=$2 text=$3 rc=$4 out=$5
    if [ "$rc" -ne "$expected" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAILED: $name (exit $rc, expected $expected and \"$text\")"
        echo "$out"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}
