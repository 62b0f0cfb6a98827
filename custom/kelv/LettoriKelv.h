#pragma once
// The files of the KELV article model, read line by line as pure
// functions: the classification file, the master file (its columns by
// mode), the models file and the article file; and the product code and
// description an article of a model gets by the serial composition type.
// Nothing here reads an archive.
#include <QString>
#include <QStringList>

namespace warf {

// The four ways of reading a master file.
enum class ModoMasterfile {
    KelvGroup = 0,          // season from characters 4 and 2 of column 20; the serial in column 24
    QySoloTaglie = 1,       // the whole season; article, description, EAN and size; no size set
    QyTagliaOperativa = 2,  // as the sizes-only mode, with the size set of column 22
    KelvGroup2244 = 3,      // as the Kelv mode, the group matched by its padded code
};
inline bool ModoKelv(ModoMasterfile m) { return m == ModoMasterfile::KelvGroup || m == ModoMasterfile::KelvGroup2244; }

// Columns 1 to 6 of a line of the classification file (and of the article
// file, which has the same layout).
struct TRigaClassificazioni {
    QString Modello, DescModello, Variante, DescVariante, Stagione, Gruppo;
};
TRigaClassificazioni LeggiRigaClassificazioni(const QString& riga);

// What the classification import of a master file takes from a line.
struct TRigaMasterfile {
    QString Gruppo;          // column 19: its first 2 characters, zero-padded
    QString NomeGruppo;      // column 21
    QString Stagione;        // column 20 by the mode
    QString RigaStagione;    // column 20 as written (for the failure line)
    QString DescStagione;    // column 32
    QString Modello, DescModello, Variante, DescVariante;   // columns 13-16, codes padded to 4
    QString RigaModello, RigaVariante;                       // columns 13 and 15 as written
    // Column 22 zero-padded to 4; empty when the column is, and always in
    // the sizes-only mode (that mode keeps no size set).
    QString TagliaOperativa;
    QString RigaTagliaOperativa;
};
TRigaMasterfile LeggiRigaMasterfile(const QString& riga, ModoMasterfile modo);

// What the article creation from a master file takes from a line.
struct TLineaArticoliMasterfile {
    QString Codice;            // the serial (Kelv modes) or the article code (QY modes)
    QString TagliaOperativa;   // written to CLASSIFICAZIONE5
    QString Ean;               // CODICE2; empty in the Kelv modes
    QString Descrizione;       // QY modes: column 18, "'" as "´"; Kelv modes: decoded later
    QString Taglia;            // QY modes: the one size; Kelv modes: every size of the set
};
TLineaArticoliMasterfile LeggiLineaArticoliMasterfile(const QString& riga, ModoMasterfile modo);

// The fields of a models file line: ";" and blanks both end a field,
// leading blanks are dropped; an empty list for a blank line.
QStringList CampiModelli(const QString& riga);

// One row of a classification list, as the models file reads it.
struct TCreaArtDaModelli_Classificazione {
    int Codice = 0;
    QString Descrizione;     // at most 10 characters
    QString Descrizione1;    // at most 40
    QString Descrizione2;    // at most 40
    TCreaArtDaModelli_Classificazione() { Azzera(); }
    void Azzera();
    void Imposta(int codice, const QString& d, const QString& d1, const QString& d2);
};
using TClassifModello = TCreaArtDaModelli_Classificazione;

// The product code of group, season, model and variant by the composition
// type (0 to 5): each part is the first characters of its field, filled
// with blanks to its width; empty for type 5 and any unknown type.
QString ComponiProductCode(int tipo, const TClassifModello& gruppo, const TClassifModello& stagione,
                           const TClassifModello& modello, const TClassifModello& variante);
// The article description by the composition type: type 1 the long texts
// of the five levels joined by " ", types 0, 2, 3, 4 the model's and the
// variant's names joined by " - ", parts trimmed and empty ones left out.
QString ComponiDescrizione(int tipo, const TClassifModello& gruppo, const TClassifModello& stagione,
                           const TClassifModello& modello, const TClassifModello& variante,
                           const TClassifModello& taglia);

// A line of the article file.
struct TRigaArticolo {
    QString Modello, DescModello, Variante, DescVariante, Stagione, Gruppo, TagliaOperativa, SottoStagione;
    // Model and variant codes of the lists (zero-padded to 4).
    QString ModelloLista() const;
    QString VarianteLista() const;
    // The article code: group, season, model and variant as written.
    QString CodiceArticolo() const;
    // Model and variant names, "'" as "´", joined by a blank, cut to 50.
    QString Descrizione() const;
};
TRigaArticolo LeggiRigaArticolo(const QString& riga);

// A line of the line file: the model short code and the line text cut to
// 15 characters with "'" as "´".
struct TRigaLinea {
    QString Modello, Linea;
};
TRigaLinea LeggiRigaLinea(const QString& riga);

} // namespace warf
