// The game library: its features register here as they land.
