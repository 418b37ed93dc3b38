namespace velmora {

const char* versionName() {
    return "1.0";
}

} // namespace velmora
