// Mesa's software driver leaks a few hundred bytes per context; they are not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\n";
}
