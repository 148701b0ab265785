# Data files carried inside the libraries. One line per file:
#   krv_embed(<library> SYMBOL <name> FILE <path> [ZLIB])
krv_embed(krv_checks SYMBOL iana_tlds FILE data/iana-tlds-2021042200.txt)
krv_embed(krv_checks SYMBOL formal_error_texts FILE data/formal-error-texts.json)
