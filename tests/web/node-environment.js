// The unit tests compiled to WebAssembly see node's environment, as the
// desktop tests see theirs (SDL's drivers are chosen through it).
Module.preRun = (Module.preRun || []).concat([() => Object.assign(ENV, process.env)]);
