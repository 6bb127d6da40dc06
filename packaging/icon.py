"""Writes the game's icon, the heroine's face as the game draws her, as a scalable SVG.

    icon.py PICTURES OUT.svg   PICTURES is the folder of the stage pictures' sources
"""
import sys

sys.path.insert(0, sys.argv[1])
import chars  # noqa: E402  (found through the path above)

picture = chars.character("Suzu", "std")
# The sprite is drawn for a small size; the icon gives its own 72-unit grid as its size, so that it
# scales cleanly from there.
sprite_size = 'width="{0}" height="{0}"'.format(chars.HEROES["Suzu"]["size"])
if sprite_size not in picture:
    sys.exit("icon.py: the heroine's picture no longer starts with " + sprite_size)
with open(sys.argv[2], "w", encoding="utf-8") as out:
    out.write(picture.replace(sprite_size, 'width="72" height="72"', 1))
