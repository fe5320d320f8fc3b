// Keeps the app library non-empty before its first component lands.
