// Keeps a library target valid while a layer has no sources yet.
