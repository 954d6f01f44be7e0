// Placeholder translation unit until the SDL backend's sources land.
