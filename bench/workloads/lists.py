import sys

# Item numbers i * 7919 mod 100003 come in scrambled order, all distinct.
# Keyed by casefold so items differing only in case count once; the first stays.
seen = {}
for i in range(1, 100001):
    item = "item%d" % (i * 7919 % 100003)
    seen.setdefault(item.casefold(), item)
items = sorted(seen.values(), key=str.casefold)

walked = 0
for item in items:
    walked += 1

# Only the last eleven items contain item9999: each search reads the whole list.
wanted = "ITEM9999".casefold()
found = 0
at = -1
for _ in range(5):
    at = next((n for n, item in enumerate(items) if wanted in item.casefold()), -1)
    if at >= 0:
        found += 1

if len(sys.argv) > 1:
    print("walked %d found %d at %d" % (walked, found, at))
