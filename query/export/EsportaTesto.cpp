/*
 * Writes the rows of a dataset to a text file and builds a small progress window.
 * ScriviEsportazioneTesto first fixes the width of the chosen columns through
 * LunghezzaColonnaEsporta, then writes an optional header line and walks the dataset with next()
 * until eof(), building one line per record. Plain header cells and data cells share those widths,
 * so they line up when padded. A failed open or write leaves as an ErroreIO.
 */
#include "query/export/EsportaTesto.h"

#include <QFile>
#include <QProgressBar>
#include <QVBoxLayout>

#include "framework/util/ErroreIO.h"
#include "framework/util/Testo.h"
#include "framework/util/TestoFTE.h"
#include "framework/util/TestoRTF.h"
#include "platform/data/Dataset.h"

namespace warf {

// The bar runs from 0 to 100, whereas the avanzamento callback of ScriviEsportazioneTesto receives
// a record count, so a count has to be scaled before it is shown here.
TAvanzamentoForm::TAvanzamentoForm(QWidget* owner) : plat::Form(owner)
{
    setObjectName(QStringLiteral("TAvanzamentoForm"));
    setWindowFlag(Qt::Dialog);
    setCaption(QStringLiteral("Avanzamento"));
    auto* l = new QVBoxLayout(this);
    BarraProgresso = new QProgressBar(this);
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    BarraProgresso->setRange(0, 100);
    l->addWidget(BarraProgresso);
    resize(320, 60);
}

namespace {

using plat::FieldType;

// Fallback widths in characters, used when a field has neither a display width nor a declared text
// length. Integer gets 11, room for a sign and ten digits.
int larghezzaPredefinita(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt: return 6;
    case FieldType::Integer: case FieldType::AutoInc: return 11;
    case FieldType::BigInt: return 20;
    case FieldType::Float: case FieldType::Double: case FieldType::Numeric: return 15;
    case FieldType::Date: return 10;
    case FieldType::Time: return 8;
    case FieldType::Timestamp: return 19;
    case FieldType::Boolean: return 5;
    default: return 10;
    }
}

QString etichetta(plat::Field& f) { return f.displayLabel.isEmpty() ? f.fieldName() : f.displayLabel; }

bool eMemo(FieldType t) { return t == FieldType::Memo || t == FieldType::Blob; }

QString senzaACapo(const QString& testo, const QString& tag)
{
    QString r = testo;
    // The CR LF pair goes first: if the single characters were replaced before it, one line break
    // would yield two tags.
    r.replace(QStringLiteral("\r\n"), tag);
    r.replace(QLatin1Char('\n'), tag);
    r.replace(QLatin1Char('\r'), tag);
    return r;
}

} // namespace

int LunghezzaColonnaEsporta(plat::Field& campo)
{
    int larghezza = campo.displayWidth;
    // A SmallInt without a display width starts from 6; under the label QUANTITA the label's 8
    // characters win and the result is 8.
    if (larghezza <= 0)
        larghezza = campo.isText() && campo.size() > 0 ? campo.size() : larghezzaPredefinita(campo.dataType());
    return std::max(int(etichetta(campo).size()), larghezza);
}

QString IntestazioneQualificata(plat::Dataset& ds, int colonna)
{
    plat::Field& f = *ds.field(colonna);
    const plat::FieldDef& def = ds.fieldDef(colonna);
    QString prefisso;
    // Texts append their size and Numeric its scale: a nullable Numeric with scale 2 and label
    // PREZZO gives N2_PREZZO.
    switch (f.dataType()) {
    case FieldType::Text: case FieldType::FixedText: prefisso = QStringLiteral("A") + QString::number(f.size()); break;
    case FieldType::SmallInt: prefisso = QStringLiteral("S"); break;
    case FieldType::Integer: case FieldType::BigInt: case FieldType::AutoInc: prefisso = QStringLiteral("I"); break;
    case FieldType::Float: case FieldType::Double: prefisso = QStringLiteral("N"); break;
    case FieldType::Numeric: prefisso = QStringLiteral("N") + QString::number(f.scale()); break;
    case FieldType::Date: prefisso = QStringLiteral("D"); break;
    case FieldType::Time: prefisso = QStringLiteral("T"); break;
    case FieldType::Timestamp: prefisso = QStringLiteral("TS"); break;
    case FieldType::Memo: case FieldType::Blob: prefisso = QStringLiteral("M"); break;
    default: prefisso = QStringLiteral("X"); break;
    }
    return (def.required ? QStringLiteral("*") : QString()) + prefisso + QStringLiteral("_") + etichetta(f);
}

void ScriviEsportazioneTesto(plat::Dataset& ds, const std::vector<int>& colonne, const QString& percorso,
                             const TOpzioniEsportaTesto& o, const std::function<int(int)>& visualizzazione,
                             const std::function<void(int)>& avanzamento)
{
    QFile file(percorso);
    // Truncate empties an existing file at once, so a failure later on leaves the new, partial
    // content and not the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroreIO(QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(percorso, file.errorString()));
    auto scrivi = [&](const QString& riga) {
        // The line is encoded before the size check because write() counts bytes, not characters.
        const QByteArray b = CodificaWindows1252(riga) + "\r\n";
        if (file.write(b) != b.size())
            throw ErroreIO(QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(percorso, file.errorString()));
    };
    std::vector<int> larghezze;
    for (int c : colonne) larghezze.push_back(LunghezzaColonnaEsporta(*ds.field(c)));
    const int ultima = int(colonne.size()) - 1;

    if (!o.SaltaIntestazioni) {
        QString riga;
        for (int i = 0; i <= ultima; ++i) {
            QString cella;
            if (o.QualificaCampi) {
                // Qualified cells are neither cut nor padded, even with LunghezzaFissa, so they
                // can be wider than their column.
                cella = IntestazioneQualificata(ds, colonne[size_t(i)]);
            } else {
                cella = ds.field(colonne[size_t(i)])->fieldName().left(larghezze[size_t(i)]);
                cella = o.LunghezzaFissa ? RiempiDestra(cella, larghezze[size_t(i)]) : TogliSpaziFinali(cella);
            }
            riga += cella;
            if (i < ultima) riga += o.Separatore;
        }
        // With no columns the header is empty and is left out; the record loop below writes its
        // lines regardless.
        if (!riga.isEmpty()) scrivi(riga);
    }

    int n = 0;
    while (!ds.eof()) {
        QString riga;
        for (int i = 0; i <= ultima; ++i) {
            const int c = colonne[size_t(i)];
            plat::Field& f = *ds.field(c);
            const int L = larghezze[size_t(i)];
            const FieldType t = f.dataType();
            // Numeric fields do not consult visualizzazione. Without a callback floats get 0 as
            // well and take the plain text branch.
            const int vis = (t == FieldType::Float || t == FieldType::Double) && visualizzazione ? visualizzazione(c) : 0;
            QString cella;
            if (vis == 1) {
                cella = RiempiSinistra(FormattaDueDecimali(f.asFloat()), L);
            } else if (vis == 2) {
                cella = RiempiSinistra(FormattaIntero(f.asFloat()), L);
            } else if (eMemo(t) && o.MemoEstesi) {
                cella = f.asString();
                if (o.RTFInChiaro) cella = TestoDaRTF(cella.replace(QChar(0x00B4), QLatin1Char('\'')));
                // Semicolons become commas whatever the separator is. Doing this before the tag
                // step lets a tag that contains a semicolon survive.
                cella.replace(QLatin1Char(';'), QLatin1Char(','));
                if (!o.TagRitornoCapo.isEmpty()) cella = senzaACapo(cella, o.TagRitornoCapo);
            } else {
                // Everything else is cut to L, including memos when MemoEstesi is off; extended
                // memos above keep their full text.
                cella = ACapoInSpazi(f.asString().left(L));
            }
            cella = o.LunghezzaFissa ? RiempiDestraCon(cella, L, QLatin1Char(' ')) : TogliSpaziFinali(cella);
            riga += cella;
            if (i < ultima) riga += o.Separatore;
        }
        scrivi(riga);
        ++n;
        // The callback is optional, and calling an empty std::function would throw.
        if (avanzamento) avanzamento(n);
        ds.next();
    }
    file.close();
}

} // namespace warf
