# Sourced by the build tests after they set test_name: a scratch folder $work
# that goes with the test, and fail MESSAGE.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$test_name: $*" >&2
  exit 1
}
