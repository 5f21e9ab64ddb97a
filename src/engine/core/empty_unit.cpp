// Placeholder unit so a module with no sources yet still forms a library.
