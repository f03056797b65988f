// A stand-in for the library an Instant Client's libclntsh needs from its own
// folder (libnnz): the fake client folder's libclntsh names it as needed.

extern "C" __attribute__((visibility("default"))) int ociStandinNnzToken() { return 19; }
