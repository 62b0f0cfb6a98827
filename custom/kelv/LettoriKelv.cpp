/*
 * Turns single text lines into plain structs and composes product codes and descriptions from
 * classification rows. Each reader picks numbered columns, counted from 1, and applies the
 * padding, cutting or character replacement its target needs, while the models file has its own
 * splitter because blanks end a field there too. No function keeps state between calls, so lines
 * can be read in any order.
 */
#include "custom/kelv/LettoriKelv.h"

#include "framework/util/Testo.h"

namespace warf {

namespace {

QString campo(const QString& riga, int n) { return EstraiToken(riga, n, QLatin1Char(';')); }
// Shared by the readers and by TRigaArticolo, so that a code read from different files gives the
// same list key.
QString zeri4(const QString& v) { return RiempiSinistraZeri(v, 4); }
// The first characters of a text, filled with blanks to the width.
QString parte(const QString& v, int larghezza) { return RiempiDestraCon(v.left(larghezza), larghezza, QLatin1Char(' ')); }

} // namespace

TRigaClassificazioni LeggiRigaClassificazioni(const QString& riga)
{
    // Filled by position: the order of the columns must stay that of the struct's members.
    return {campo(riga, 1), campo(riga, 2), campo(riga, 3), campo(riga, 4), campo(riga, 5), campo(riga, 6)};
}

TRigaMasterfile LeggiRigaMasterfile(const QString& riga, ModoMasterfile modo)
{
    TRigaMasterfile r;
    r.Gruppo = RiempiSinistraZeri(campo(riga, 19), 2);
    r.NomeGruppo = campo(riga, 21);
    r.RigaStagione = campo(riga, 20);
    if (ModoKelv(modo)) {
        const QString& s = r.RigaStagione;
        // The year digit comes before the season letter: SS24 gives 4S. A position beyond the end
        // yields a null character, which the next line removes, so SS alone gives S and an empty
        // column gives an empty season.
        r.Stagione = QString(s.size() >= 4 ? s.at(3) : QChar()) + QString(s.size() >= 2 ? s.at(1) : QChar());
        r.Stagione.remove(QChar());
    } else {
        r.Stagione = r.RigaStagione;
    }
    r.DescStagione = campo(riga, 32);
    r.RigaModello = campo(riga, 13);
    r.Modello = zeri4(r.RigaModello);
    r.DescModello = campo(riga, 14);
    r.RigaVariante = campo(riga, 15);
    r.Variante = zeri4(r.RigaVariante);
    r.DescVariante = campo(riga, 16);
    r.RigaTagliaOperativa = campo(riga, 22);
    // The empty test comes before the padding, so that a blank column stays empty instead of
    // becoming a code made of zeros.
    if (modo != ModoMasterfile::QySoloTaglie && !r.RigaTagliaOperativa.isEmpty())
        r.TagliaOperativa = zeri4(r.RigaTagliaOperativa);
    return r;
}

TLineaArticoliMasterfile LeggiLineaArticoliMasterfile(const QString& riga, ModoMasterfile modo)
{
    TLineaArticoliMasterfile l;
    // Column 24 holds the serial in these modes and the EAN in the others, hence the early return:
    // Ean, Descrizione and Taglia stay empty.
    if (ModoKelv(modo)) {
        l.Codice = campo(riga, 24);
        l.TagliaOperativa = campo(riga, 22);
        return l;
    }
    l.Codice = campo(riga, 17);
    l.Descrizione = ApiceAcuto(campo(riga, 18));
    l.Taglia = campo(riga, 23);
    l.Ean = campo(riga, 24);
    l.TagliaOperativa = modo == ModoMasterfile::QySoloTaglie ? l.Taglia : campo(riga, 22);
    return l;
}

// Blanks around a semicolon belong to it, while blanks alone separate two fields: "A;;B  C" gives
// A, an empty field, B and C, and "A ; B" gives just A and B.
QStringList CampiModelli(const QString& riga)
{
    QStringList campi;
    // Covers tabs and other control characters as well as the space, but not the non-breaking
    // space.
    const auto bianco = [](QChar c) { return c.unicode() <= ' '; };
    int i = 0;
    const int n = int(riga.size());
    while (i < n && bianco(riga.at(i))) ++i;
    if (i == n) return campi;
    // Each pass moves forward: a field is empty only when it starts at a semicolon, and that
    // semicolon is then consumed.
    for (;;) {
        const int inizio = i;
        while (i < n && riga.at(i) != QLatin1Char(';') && !bianco(riga.at(i))) ++i;
        campi << riga.mid(inizio, i - inizio);
        while (i < n && bianco(riga.at(i))) ++i;
        if (i == n) break;
        if (riga.at(i) == QLatin1Char(';')) {
            ++i;
            while (i < n && bianco(riga.at(i))) ++i;
            // A semicolon at the end announces one more field, so "A;" gives A and an empty field.
            if (i == n) {
                campi << QString();
                break;
            }
        }
    }
    return campi;
}

void TCreaArtDaModelli_Classificazione::Azzera()
{
    Codice = 0;
    Descrizione.clear();
    Descrizione1.clear();
    Descrizione2.clear();
}

void TCreaArtDaModelli_Classificazione::Imposta(int codice, const QString& d, const QString& d1, const QString& d2)
{
    Codice = codice;
    // Cut to the widths of the list columns, so longer texts are shortened without notice.
    Descrizione = d.left(10);
    Descrizione1 = d1.left(40);
    Descrizione2 = d2.left(40);
}

QString ComponiProductCode(int tipo, const TClassifModello& g, const TClassifModello& s, const TClassifModello& m,
                           const TClassifModello& v)
{
    // Fixed widths keep each part at the same position even when a field is short. Type 3 with 01,
    // 4S, 0012 and 0003 takes 2, 2, 3 and 5 characters and gives "014S0010003 ", ending in a
    // blank. Types 0 and 1 take group and season from Descrizione1, the others from Descrizione.
    switch (tipo) {
    case 0: return parte(g.Descrizione1, 3) + parte(s.Descrizione1, 4) + parte(m.Descrizione, 4) + parte(v.Descrizione, 4);
    case 1: return parte(g.Descrizione1, 3) + parte(s.Descrizione1, 2) + parte(m.Descrizione1, 3) + parte(v.Descrizione1, 1);
    case 2: return parte(g.Descrizione, 2) + parte(s.Descrizione, 2) + parte(m.Descrizione, 4) + parte(v.Descrizione, 4);
    case 3: return parte(g.Descrizione, 2) + parte(s.Descrizione, 2) + parte(m.Descrizione, 3) + parte(v.Descrizione, 5);
    case 4: return parte(g.Descrizione, 2) + parte(s.Descrizione, 2) + parte(m.Descrizione, 5) + parte(v.Descrizione, 7);
    default: return QString();
    }
}

QString ComponiDescrizione(int tipo, const TClassifModello& g, const TClassifModello& s, const TClassifModello& m,
                           const TClassifModello& v, const TClassifModello& t)
{
    QStringList parti;
    QString separatore;
    if (tipo == 1) {
        parti = {g.Descrizione2, s.Descrizione2, m.Descrizione2, v.Descrizione2, t.Descrizione2};
        separatore = QStringLiteral(" ");
    } else if (tipo == 0 || (tipo >= 2 && tipo <= 4)) {
        parti = {m.Descrizione1, v.Descrizione1};
        separatore = QStringLiteral(" - ");
    }
    QStringList piene;
    // Dropping blank parts before the join avoids stray separators: a model Polo without a variant
    // name gives Polo, not "Polo - ". For a type not handled above the list is empty, and so is
    // the result.
    for (const QString& p : parti)
        if (!p.trimmed().isEmpty()) piene << p.trimmed();
    return piene.join(separatore);
}

QString TRigaArticolo::ModelloLista() const { return zeri4(Modello); }
QString TRigaArticolo::VarianteLista() const { return zeri4(Variante); }
// Uses the codes unpadded, unlike the two list keys: 01, 4S, 12 and 3 give 014S123, while the
// lists are searched for 0012 and 0003.
QString TRigaArticolo::CodiceArticolo() const { return Gruppo + Stagione + Modello + Variante; }
QString TRigaArticolo::Descrizione() const
{
    // The cut follows the join, so a long model name can push the variant name out entirely.
    return (ApiceAcuto(DescModello) + QLatin1Char(' ') + ApiceAcuto(DescVariante)).left(50);
}

TRigaArticolo LeggiRigaArticolo(const QString& riga)
{
    TRigaArticolo r;
    r.Modello = campo(riga, 1);
    r.DescModello = campo(riga, 2);
    r.Variante = campo(riga, 3);
    r.DescVariante = campo(riga, 4);
    r.Stagione = campo(riga, 5);
    r.Gruppo = campo(riga, 6);
    r.TagliaOperativa = campo(riga, 7);
    // The one column trimmed here, so a value made of blanks counts as empty.
    r.SottoStagione = campo(riga, 8).trimmed();
    return r;
}

TRigaLinea LeggiRigaLinea(const QString& riga) { return {campo(riga, 1), ApiceAcuto(campo(riga, 2)).left(15)}; }

} // namespace warf
