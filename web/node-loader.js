// Prepended to the programs built for node: the loader then reads its .wasm from disk. Newer node
// has a global fetch, which the emscripten 3.1.6 loader would try on a plain file path and fail.
var fetch;
