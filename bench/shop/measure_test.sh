#!/usr/bin/env bash
# The measuring runs whole on a shop of a few days, both without a screen and through the Qt widgets:
# every figure of the morning has its two columns, and the bulk changes theirs.
#   measure_test.sh BIN_FOLDER
set -euo pipefail
bin=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$bin/make_shop" --db "$folder/shop.db" --documents 60 --goods 40 --partners 10 --seed 1 >/dev/null
for copy in large small; do
    cp "$folder/shop.db" "$folder/$copy.db"
    cp "$folder/shop.db.goods" "$folder/$copy.db.goods"
done
QT_QPA_PLATFORM=offscreen "$bin/measure_shop" --large "$folder/large.db" --small "$folder/small.db" --load 0 \
    --bulk-large "$folder/shop.db" --bulk-small "$folder/shop.db" >"$folder/table" 2>"$folder/errors" ||
    { cat "$folder/errors" >&2; exit 1; }
cat "$folder/table"
# A row's cells: the work, then large, large through Qt, loaded, loaded through Qt, small, small through Qt.
check() {  # work...
    for work in "$@"; do
        line=$(grep -F "| $work " "$folder/table") || { echo "no row \"$work\"" >&2; exit 1; }
        awk -F'|' -v work="$work" '{
            for (c = 3; c <= 8; ++c) if ($c ~ /^ *- *$/) { print "\"" work "\" has no figure in column " c - 2 > "/dev/stderr"; exit 1 }
        }' <<<"$line"
    done
}
check "open a sales document" "fill in a goods line, typical (median)" "fill in a goods line, best seller (slowest)" \
    "save a sale of 20 lines, durably (median)" "income query for a month" "income query for all years" \
    "stock statistics for all goods" "sales register over a year" "a warehouse renamed in every document" \
    "documents cleared, basic data kept" "documents and basic data cleared"
