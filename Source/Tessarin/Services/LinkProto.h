#pragma once
// EnProto: the kind of a link text, as the link opener classifies it (the values are those
// callers and helpers are given).

namespace kvx {

enum EnProto {
    protoHttp = 0,       ///< "http:" or "www."
    protoHttps = 1,      ///< "https:"
    protoFtp = 2,        ///< "ftp:"
    protoMailto = 3,     ///< "mailto:"
    protoEmail = 4,      ///< a bare e-mail address: one at-sign, neither first nor last
    protoHtmlFile = 5,   ///< ends with ".html" or ".htm"
    protoZtmlFile = 6,   ///< ends with ".ztml"
    protoQyFile = 7,     ///< ends with ".qy"
    protoQyvFile = 8,    ///< ends with ".qyv"
    protoOther = 9,      ///< anything else: a file path, a document, another scheme
    protoInnerLink = 10, ///< "zentrel:": a link into a chart
};

} // namespace kvx
