"""The game's one palette. Colours carry meaning, and every meaning is repeated by a
shape or pattern so that nothing depends on telling two hues apart."""

INK = "#1F2430"  # outlines of everything on the board, icon glyph shadows
INK_SOFT = "#3A4252"  # outlines of neutral fixed walls
PAPER = "#F7F4EC"  # default ball, panels
WHITE = "#FFFFFF"

GOAL = "#009E73"  # bluish green: the goal ring (shape: ring + flag + star)
GOAL_LIGHT = "#7FD8BE"
STAR = "#F0E442"  # yellow: stars, the goal's star and flag
STAR_DEEP = "#D8B800"

DANGER = "#D55E00"  # vermillion: obstacles, arrow spawners (pattern: diagonal ink stripes + spikes)
DANGER_DARK = "#8F3F00"

PIECE = "#0072B2"  # blue: the player's pieces (pattern: solid outline + grip dots); used as tray tint
PIECE_LIGHT = "#56B4E9"

BREAK = "#E69F00"  # orange: breakable blocks (pattern: crack lines)
BREAK_DARK = "#9A6A00"

GRAVITY = "#CC79A7"  # reddish purple: gravity modifiers (pattern: arrow field)
GRAVITY_DARK = "#8E4470"

PORTAL_A = "#56B4E9"  # sky blue round portal
PORTAL_A_DARK = "#1E6E9E"
PORTAL_B = "#E69F00"  # orange square portal
PORTAL_B_DARK = "#9A6A00"

SPEED = "#F0E442"  # yellow chevrons of speed arcs

STEEL = "#7D8797"  # fixed machinery: launchers, springs, movers, rotating parts
STEEL_LIGHT = "#C3CAD4"
STEEL_DARK = "#4A5263"
WALL = "#B9C0CB"  # fixed walls (pattern: thin neutral hatch + corner bolts)
WALL_HATCH = "#98A1AF"

# Player pieces are drawn in these near-greys and take their colour from the tray's tint,
# which multiplies the sprite: the overlap red then shows as red, and a breakable's
# shatter burst takes the tint it wore.
PIECE_FILL = "#F2F5FA"
PIECE_SHADE = "#D5DBE5"
PIECE_DOTS = "#98A3B6"
PIECE_LINE = "#28303E"

UI_GREEN = "#009E73"
UI_BLUE = "#0072B2"
UI_ORANGE = "#E69F00"
UI_GREY = "#8A93A3"
UI_PANEL = "#FBF8F1"
UI_TRAY = "#2A3140"

BACKGROUNDS = {
    "Workshop": ("#F1E7D5", "#E4D6BE"),  # warm paper, pegboard holes
    "Motion": ("#DDEFEA", "#C8E2DB"),  # pale mint, speed streaks
    "Danger": ("#F1E1DA", "#E5CCC2"),  # pale rose, faint chevron bands
    "Gravity": ("#E3E0F1", "#D0CBE6"),  # pale lavender, orbits and dots
    "Mastery": ("#EDE7D2", "#DCD2B2"),  # pale gold, hexagon grid
}

# Each range of twenty levels has an accent of its own: the level's tray band and counter,
# and the range's button on Level Selection wear it. Under red-green colour blindness the
# hues close in, so the accents also step apart in lightness, and the band and the button
# repeat the range's backdrop pattern (pegboard holes, speed streaks, chevrons, orbits,
# hexagons), which tells the ranges apart by shape alone.
RANGES = [  # (name, first level, last level, accent)
    ("Workshop", 1, 20, "#B7773A"),  # tan wood
    ("Motion", 21, 40, "#11808A"),  # teal
    ("Danger", 41, 60, "#B02E14"),  # deep vermillion
    ("Gravity", 61, 80, "#8552B5"),  # violet
    ("Mastery", 81, 100, "#C29A1C"),  # old gold
]
ACCENTS = {name: accent for name, _, _, accent in RANGES}
