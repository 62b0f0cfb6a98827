// Decoders of article codes and serial barcodes composed of classification
// segments: group (classification 1), season (2), model (3), variant (4)
// and size (5, the extension). Where each segment stands depends on the
// company's composition type ("CompSeriali"): 0 is the old layout, whose
// season may be coded in position 18; 1 to 4 the standard layouts; 5 has
// no segments at all.
#include <QHash>
#include <QVariant>
#include <optional>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

struct TDataModuleLert::RigaClassif {
    int Codice = 0;
    QString Descrizione, Descrizione1, Descrizione2;
};

struct TDataModuleLert::MemoriaKelv {
    std::optional<int> tipo;
    QHash<int, bool> collega;
    // A list read whole, once: by the searched column's value the first row
    // in CODICE order, and the same under each link. Values and links
    // without their trailing blanks, which the archive's comparison ignores.
    struct Lista {
        QHash<QString, RigaClassif> perValore, perValoreELegame;
    };
    QHash<QString, Lista> liste;   // by level and column
};

namespace {
QString chiaveLegame(const QString& valore, const QString& legame) { return valore + QChar(0) + legame; }
} // namespace

TMemoriaDecodificheKelv::TMemoriaDecodificheKelv(TDataModuleLert& dm) : dm_(dm)
{
    if (dm_.memoriaKelv_) return;
    dm_.memoriaKelv_ = std::make_shared<TDataModuleLert::MemoriaKelv>();
    propria_ = true;
}

TMemoriaDecodificheKelv::~TMemoriaDecodificheKelv()
{
    if (propria_) dm_.memoriaKelv_.reset();
}

namespace {

// Positions 1-based, both ends included; what lies beyond the code is empty.
QString pos(const QString& codice, int da, int a) { return codice.mid(da - 1, a - da + 1); }
QChar car(const QString& codice, int p) { return p <= codice.size() ? codice.at(p - 1) : QChar(); }

struct Segmento {
    int da, a;
};

// Group, season, model and variant of the layouts 0 to 4.
const Segmento kSegmenti[5][4] = {
    {{1, 2}, {3, 4}, {5, 8}, {9, 12}},
    {{1, 3}, {4, 5}, {6, 8}, {9, 9}},
    {{1, 2}, {3, 4}, {5, 8}, {9, 12}},
    {{1, 2}, {3, 4}, {5, 7}, {8, 12}},
    {{1, 2}, {3, 4}, {5, 9}, {10, 16}},
};

QString segmento(int tipo, int livello, const QString& codice)
{
    const Segmento& s = kSegmenti[tipo][livello - 1];
    return pos(codice, s.da, s.a);
}

// Under layout 1 the group and season are matched by their long text.
QString colonnaRicerca(int tipo, int livello)
{
    return tipo == 1 && livello <= 2 ? QStringLiteral("DESCRIZIONE1") : QStringLiteral("DESCRIZIONE");
}

} // namespace

bool TDataModuleLert::cercaClassif(int livello, const QString& colonna, const QString& valore,
                                   const QString* collegamento, RigaClassif& riga)
{
    riga = RigaClassif();
    if (valore.isEmpty()) return false;
    if (memoriaKelv_) return cercaClassifInMemoria(livello, colonna, valore, collegamento, riga);
    ParametriSql par = {{QStringLiteral("VALORE"), valore}};
    QString sql = QStringLiteral("SELECT FIRST 1 CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2 FROM CLASSIFICAZIONE%1 "
                                 "WHERE %2 = :VALORE")
                      .arg(livello)
                      .arg(colonna);
    if (collegamento) {
        sql += QStringLiteral(" AND CODICECOLLEGAMENTO = :COLL");
        par.push_back({QStringLiteral("COLL"), *collegamento});
    }
    sql += QStringLiteral(" ORDER BY CODICE");
    // A serial runs a dozen of these, on a few texts: each stays prepared.
    TTabXForm* ctx = Contesto();
    plat::Statement* q = nullptr;
    try {
        ctx->IBTransaction1.startIfNeeded();
        q = &IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, ctx->IBTransaction1, sql);
        q->clearParams();
        q->setParams(par);
        q->execQuery();
        const bool trovata = !q->eof();
        if (trovata) {
            riga.Codice = int(q->field(0).asInt64());
            riga.Descrizione = q->field(1).asString();
            riga.Descrizione1 = q->field(2).asString();
            riga.Descrizione2 = q->field(3).asString();
        }
        q->close();
        return trovata;
    } catch (const std::exception&) {
        // A decoder reports any failure by an empty result.
        if (q) q->close();
        return false;
    }
}

bool TDataModuleLert::cercaClassifInMemoria(int livello, const QString& colonna, const QString& valore,
                                            const QString* collegamento, RigaClassif& riga)
{
    const QString nomeLista = QString::number(livello) + QLatin1Char(' ') + colonna;
    auto lista = memoriaKelv_->liste.find(nomeLista);
    if (lista == memoriaKelv_->liste.end()) {
        // The list and the column are this file's own constants.
        const QString sql = QStringLiteral("SELECT CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2, CODICECOLLEGAMENTO, %2 "
                                           "FROM CLASSIFICAZIONE%1 WHERE %2 IS NOT NULL ORDER BY CODICE")
                                .arg(livello)
                                .arg(colonna);
        MemoriaKelv::Lista letta;
        TTabXForm* ctx = Contesto();
        try {
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(sql);
            for (q.execQuery(); !q.eof(); q.next()) {
                RigaClassif r;
                r.Codice = int(q.field(0).asInt64());
                r.Descrizione = q.field(1).asString();
                r.Descrizione1 = q.field(2).asString();
                r.Descrizione2 = q.field(3).asString();
                const QString v = TogliSpaziFinali(q.field(5).asString());
                if (!letta.perValore.contains(v)) letta.perValore.insert(v, r);
                if (q.field(4).isNull()) continue;
                const QString k = chiaveLegame(v, TogliSpaziFinali(q.field(4).asString()));
                if (!letta.perValoreELegame.contains(k)) letta.perValoreELegame.insert(k, r);
            }
            q.close();
        } catch (const std::exception&) {
            // A decoder reports any failure by an empty result; the list is
            // read again at the next look-up.
            return false;
        }
        lista = memoriaKelv_->liste.insert(nomeLista, std::move(letta));
    }
    const QString v = TogliSpaziFinali(valore);
    const auto& righe = collegamento ? lista->perValoreELegame : lista->perValore;
    const auto r = righe.constFind(collegamento ? chiaveLegame(v, TogliSpaziFinali(*collegamento)) : v);
    if (r == righe.cend()) return false;
    riga = *r;
    return true;
}

bool TDataModuleLert::collegaLivello(int livello)
{
    if (memoriaKelv_) {
        const auto c = memoriaKelv_->collega.constFind(livello);
        if (c != memoriaKelv_->collega.cend()) return *c;
    }
    bool si = false;
    try {
        si = Contesto()->ValoreTabX(QStringLiteral("CollegaClass%1").arg(livello), false) == QLatin1String("1");
    } catch (const std::exception&) {
        si = false;
    }
    if (memoriaKelv_) memoriaKelv_->collega.insert(livello, si);
    return si;
}

int TDataModuleLert::tipoCompSeriali()
{
    if (!memoriaKelv_) return ModuloMagazzino->ValoreStdCompSeriali();
    if (!memoriaKelv_->tipo) memoriaKelv_->tipo = ModuloMagazzino->ValoreStdCompSeriali();
    return *memoriaKelv_->tipo;
}

// Classification `livello` (1-4) under the layouts 1-4: the parents whose
// link is on are found first, the level itself under the nearest of them.
QString TDataModuleLert::classifTipo(int tipo, int livello, const QString& codice)
{
    std::optional<QString> parente;   // CODICE of the last parent found
    int livelloParente = 0;
    for (int k = 1; k < livello; ++k) {
        if (!collegaLivello(k)) continue;
        const QString valore = classifTipo(tipo, k, codice);
        if (valore.isEmpty()) return QString();
        RigaClassif r;
        const QString coll = parente.value_or(QString());
        if (!cercaClassif(k, QStringLiteral("DESCRIZIONE"), valore, parente ? &coll : nullptr, r)) return QString();
        parente = QString::number(r.Codice);
        livelloParente = k;
    }
    RigaClassif r;
    const QString coll = parente.value_or(QString());
    const bool legato = parente && livelloParente == livello - 1;
    if (!cercaClassif(livello, colonnaRicerca(tipo, livello), segmento(tipo, livello, codice), legato ? &coll : nullptr, r))
        return QString();
    return r.Descrizione;
}

void TDataModuleLert::RiconoscimentoStagioniVecchieKelv(const QString& codice, QString& stagione)
{
    stagione.clear();
    const QChar terza = car(codice, 3);
    switch (car(codice, 18).unicode()) {
    case '5': stagione = QStringLiteral("2E"); break;
    case '2': stagione = QStringLiteral("1I"); break;
    case '0':
        if (terza == QLatin1Char('0')) stagione = QStringLiteral("1E");
        else if (terza == QLatin1Char('2')) stagione = QStringLiteral("2I");
        break;
    case '1':
        if (terza == QLatin1Char('2')) stagione = QStringLiteral("2I");
        break;
    case '6': stagione = QStringLiteral("2I"); break;
    default: break;
    }
}

namespace {
// The season of an old-layout code: positions 3-4, or the old rule when
// position 4 is "0".
QString stagioneVecchia(TDataModuleLert& dm, const QString& codice, bool* dallaRegola = nullptr)
{
    const bool regola = car(codice, 4) == QLatin1Char('0');
    if (dallaRegola) *dallaRegola = regola;
    if (!regola) return pos(codice, 3, 4);
    QString s;
    dm.RiconoscimentoStagioniVecchieKelv(codice, s);
    return s;
}
} // namespace

// ---------------------------------------------------------------- article code, codes 2 and 3, extension

void TDataModuleLert::DecodificaCodiceArticoloKELV(const QString& codice, QString& risultato)
{
    risultato.clear();
    switch (tipoCompSeriali()) {
    case 0: DecodificaCodiceArticoloKELV_Old(codice, risultato); break;
    case 1: if (codice.size() >= 9) risultato = pos(codice, 1, 9); break;
    case 2:
    case 3: if (codice.size() >= 12) risultato = pos(codice, 1, 12); break;
    case 4: if (codice.size() >= 16) risultato = pos(codice, 1, 16); break;
    default: break;
    }
}

void TDataModuleLert::DecodificaCodiceArticoloKELV_Old(const QString& codice, QString& risultato)
{
    risultato.clear();
    RigaClassif gruppo;
    if (!cercaClassif(1, QStringLiteral("DESCRIZIONE"), pos(codice, 1, 2), nullptr, gruppo)) return;
    risultato = gruppo.Descrizione1.left(3);
    bool dallaRegola = false;
    const QString stagione = stagioneVecchia(*this, codice, &dallaRegola);
    const QString coll = QString::number(gruppo.Codice);
    const bool legato = !dallaRegola && collegaLivello(1);
    RigaClassif s;
    if (!cercaClassif(2, QStringLiteral("DESCRIZIONE"), stagione, legato ? &coll : nullptr, s)) return;
    risultato += s.Descrizione1.left(4) + pos(codice, 5, 8) + pos(codice, 9, 12);
}

void TDataModuleLert::DecodificaCodiceArticolo2KELV(const QString& codice, QString& risultato)
{
    risultato.clear();
    if (tipoCompSeriali() == 5) return;
    RigaClassif s;
    if (!cercaClassif(2, QStringLiteral("DESCRIZIONE"), stagioneVecchia(*this, codice), nullptr, s)) return;
    risultato = s.Descrizione1.left(4) + pos(codice, 5, 8) + pos(codice, 9, 12);
}

void TDataModuleLert::DecodificaCodiceArticolo3KELV(const QString& codiceArticolo, QString& risultato,
                                                    plat::Transaction* nella)
{
    risultato.clear();
    if (codiceArticolo.isEmpty()) return;
    if (!ModuloMagazzino->GeneraCodice3RandomDaCodice1(codiceArticolo, risultato, nella)) risultato.clear();
}

void TDataModuleLert::DecodificaEstensioneCodiceArticoloKELV(const QString& codice, QString& risultato)
{
    risultato.clear();
    switch (tipoCompSeriali()) {
    case 0:
    case 2:
    case 3: if (codice.size() > 15) risultato = pos(codice, 14, 16); break;
    case 1: if (codice.size() > 11) risultato = pos(codice, 10, 12); break;
    case 4: if (codice.size() > 18) risultato = pos(codice, 17, 19); break;
    default: break;
    }
}

// ---------------------------------------------------------------- description

void TDataModuleLert::DecodificaDescrizioneKELV(const QString& codice, QString& risultato)
{
    risultato.clear();
    const int tipo = tipoCompSeriali();
    if (tipo == 0) {
        DecodificaDescrizioneKELV_Old(codice, risultato);
        return;
    }
    if (tipo < 1 || tipo > 4) return;
    RigaClassif livelli[5];
    for (int n = 1; n <= 4; ++n) {
        const QString coll = n > 1 ? QString::number(livelli[n - 2].Codice) : QString();
        const bool legato = n > 1 && collegaLivello(n - 1);
        const QString colonna = tipo == 1 ? QStringLiteral("DESCRIZIONE1") : QStringLiteral("DESCRIZIONE");
        if (!cercaClassif(n, colonna, segmento(tipo, n, codice), legato ? &coll : nullptr, livelli[n - 1])) return;
    }
    RigaClassif& taglia = livelli[4];
    DecodificaClassificazione5KELV(codice, taglia.Descrizione);
    RigaClassif trovata;
    const QString coll = QString::number(livelli[3].Codice);
    if (cercaClassif(5, QStringLiteral("DESCRIZIONE"), taglia.Descrizione,
                     collegaLivello(4) ? &coll : nullptr, trovata))
        taglia = trovata;
    if (tipo == 1) {
        if (taglia.Descrizione.isEmpty()) return;
        for (const RigaClassif& r : livelli)
            if (!r.Descrizione2.isEmpty()) risultato += r.Descrizione2 + QLatin1Char(' ');
        risultato = risultato.trimmed();
        return;
    }
    risultato = (livelli[2].Descrizione1 + QLatin1Char(' ') + livelli[3].Descrizione1).trimmed();
}

void TDataModuleLert::DecodificaDescrizioneKELV_Old(const QString& codice, QString& risultato)
{
    risultato.clear();
    RigaClassif stagione, modello, variante;
    if (!cercaClassif(2, QStringLiteral("DESCRIZIONE"), stagioneVecchia(*this, codice), nullptr, stagione)) return;
    const QString collS = QString::number(stagione.Codice);
    if (!cercaClassif(3, QStringLiteral("DESCRIZIONE"), pos(codice, 5, 8), &collS, modello)) return;
    risultato = modello.Descrizione1;
    const QString collM = QString::number(modello.Codice);
    if (cercaClassif(4, QStringLiteral("DESCRIZIONE"), pos(codice, 9, 12), &collM, variante))
        risultato += QLatin1Char(' ') + variante.Descrizione1;
    risultato = risultato.left(50);
}

// ---------------------------------------------------------------- classifications

void TDataModuleLert::DecodificaClassificazione1KELV(const QString& codice, QString& risultato)
{
    const int tipo = tipoCompSeriali();
    if (tipo == 0) DecodificaClassificazione1KELV_Old(codice, risultato);
    else risultato = tipo <= 4 ? classifTipo(tipo, 1, codice) : QString();
}

void TDataModuleLert::DecodificaClassificazione2KELV(const QString& codice, QString& risultato)
{
    const int tipo = tipoCompSeriali();
    if (tipo == 0) DecodificaClassificazione2KELV_Old(codice, risultato);
    else risultato = tipo <= 4 ? classifTipo(tipo, 2, codice) : QString();
}

void TDataModuleLert::DecodificaClassificazione3KELV(const QString& codice, const QString& classificazione2,
                                                     QString& risultato)
{
    const int tipo = tipoCompSeriali();
    if (tipo == 0) DecodificaClassificazione3KELV_Old(codice, classificazione2, risultato);
    else risultato = tipo <= 4 ? classifTipo(tipo, 3, codice) : QString();
}

void TDataModuleLert::DecodificaClassificazione4KELV(const QString& codice, const QString& classificazione3,
                                                     const QString& classificazione2, QString& risultato)
{
    const int tipo = tipoCompSeriali();
    if (tipo == 0) DecodificaClassificazione4KELV_Old(codice, classificazione3, classificazione2, risultato);
    else risultato = tipo <= 4 ? classifTipo(tipo, 4, codice) : QString();
}

void TDataModuleLert::DecodificaClassificazione5KELV(const QString& codice, QString& risultato)
{
    const int tipo = tipoCompSeriali();
    if (tipo == 0) DecodificaClassificazione5KELV_Old(codice, risultato);
    else DecodificaEstensioneCodiceArticoloKELV(codice, risultato);
}

void TDataModuleLert::DecodificaClassificazione1KELV_Old(const QString& codice, QString& risultato)
{
    RigaClassif r;
    risultato = cercaClassif(1, QStringLiteral("DESCRIZIONE"), pos(codice, 1, 2), nullptr, r) ? r.Descrizione : QString();
}

void TDataModuleLert::DecodificaClassificazione2KELV_Old(const QString& codice, QString& risultato)
{
    RigaClassif r;
    risultato = cercaClassif(2, QStringLiteral("DESCRIZIONE"), stagioneVecchia(*this, codice), nullptr, r)
                    ? r.Descrizione
                    : QString();
}

void TDataModuleLert::DecodificaClassificazione3KELV_Old(const QString& codice, const QString& classificazione2,
                                                         QString& risultato)
{
    risultato.clear();
    RigaClassif s, m;
    if (!cercaClassif(2, QStringLiteral("DESCRIZIONE"), classificazione2, nullptr, s)) return;
    const QString coll = QString::number(s.Codice);
    if (cercaClassif(3, QStringLiteral("DESCRIZIONE"), pos(codice, 5, 8), &coll, m)) risultato = m.Descrizione;
}

void TDataModuleLert::DecodificaClassificazione4KELV_Old(const QString& codice, const QString& classificazione3,
                                                         const QString& classificazione2, QString& risultato)
{
    risultato.clear();
    RigaClassif s, m, v;
    if (!cercaClassif(2, QStringLiteral("DESCRIZIONE"), classificazione2, nullptr, s)) return;
    const QString collS = QString::number(s.Codice);
    if (!cercaClassif(3, QStringLiteral("DESCRIZIONE"), classificazione3, &collS, m)) return;
    const QString collM = QString::number(m.Codice);
    if (cercaClassif(4, QStringLiteral("DESCRIZIONE"), pos(codice, 9, 12), &collM, v)) risultato = v.Descrizione;
}

void TDataModuleLert::DecodificaClassificazione5KELV_Old(const QString& codice, QString& risultato)
{
    risultato = pos(codice, 14, 16);
}

// ---------------------------------------------------------------- serial barcode into a row

bool TDataModuleLert::BarcodeCodiceArtSerialeKELV(const QString& barcode, const QString& tipoDoc,
                                                  const QString& cliente, const QString& data, QString& ultimoBarcode,
                                                  bool carico, plat::Dataset& righe, bool& inAggiunta,
                                                  bool& rigaAggiunta, plat::DBEdit* editBloccoRiga)
{
    QString codice, estensione;
    DecodificaCodiceArticoloKELV(barcode, codice);
    DecodificaEstensioneCodiceArticoloKELV(barcode, estensione);
    if (codice.isEmpty()) return false;

    try {
        if (barcode != ultimoBarcode) {
            ultimoBarcode = barcode;
        } else if (!righe.isEmpty()) {
            if (righe.isEditing()) righe.post();
            righe.last();
            if (righe.fieldByName(QStringLiteral("CODICEARTICOLO")).asString() == codice) {
                righe.edit();
                plat::Field& q = righe.fieldByName(QStringLiteral("QUANTITAINCIFRE"));
                q.setValue(q.asFloat() + 1);
                righe.post();
                return false;
            }
        }

        inAggiunta = true;
        plat::Field& nriga = righe.fieldByName(QStringLiteral("NRIGA"));
        const bool nrigaSolaLettura = nriga.readOnly;
        nriga.readOnly = false;
        if (righe.isEditing()) righe.post();
        const int righePrima = righe.recordCount();
        righe.append();
        nriga.setValue(righePrima + 1);
        auto scriviCodice = [&] {
            righe.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(estensione.isEmpty() ? QVariant() : QVariant(estensione));
            righe.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        };
        scriviCodice();
        righe.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
        righe.fieldByName(QStringLiteral("SERIALE")).setValue(barcode);

        bool abbandona = false;
        if (!AgganciaArticolo(codice, estensione, tipoDoc, cliente, data, carico, righe, editBloccoRiga, QString(),
                              QString())) {
            QString codice2, codice3, descrizione, c1, c2, c3, c4;
            DecodificaCodiceArticolo2KELV(barcode, codice2);
            abbandona = codice2.isEmpty();
            if (!abbandona) {
                DecodificaCodiceArticolo3KELV(codice, codice3);
                abbandona = codice3.isEmpty();
            }
            if (!abbandona) {
                DecodificaDescrizioneKELV(barcode, descrizione);
                abbandona = descrizione.isEmpty();
            }
            if (!abbandona) {
                DecodificaClassificazione1KELV(barcode, c1);
                abbandona = c1.isEmpty();
            }
            if (!abbandona) {
                DecodificaClassificazione2KELV(barcode, c2);
                abbandona = c2.isEmpty();
            }
            if (!abbandona) {
                DecodificaClassificazione3KELV(barcode, c2, c3);
                abbandona = c3.isEmpty();
            }
            if (!abbandona) {
                DecodificaClassificazione4KELV(barcode, c3, c2, c4);
                abbandona = c4.isEmpty();
            }
            if (!abbandona)
                abbandona = !CodificaInAnaMAg(codice, codice2, codice3, estensione, descrizione, c1, c2, c3, c4,
                                              QString(), barcode, true);
            if (!abbandona) {
                // The failed attach may have cleared the row's code.
                scriviCodice();
                AgganciaArticolo(codice, estensione, tipoDoc, cliente, data, carico, righe, editBloccoRiga, QString(),
                                 QString());
            }
        }
        nriga.readOnly = nrigaSolaLettura;
        if (abbandona) righe.cancel();
        else righe.post();
        rigaAggiunta = true;
        inAggiunta = false;
        return !abbandona;
    } catch (const std::exception& e) {
        if (righe.isEditing()) righe.cancel();
        inAggiunta = false;
        plat::messageDlg(QStringLiteral("Errore interno nell'aggiunta della riga\n\n") + QString::fromStdString(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

} // namespace warf
