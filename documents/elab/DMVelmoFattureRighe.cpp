// One transport note appended to an invoice, a purchase invoice or a credit
// note: its spacing and reference rows, its rows chosen by an option, its
// charges, stamp duty, the totals and the note marked invoiced, as one unit
// of work on the main transaction. One rule, the kinds as data
// (TTipoGiroNota); the wording and the row choice are pure functions.
#include <QVariant>
#include <cmath>
#include <map>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/BolloDocumento.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

// What one row operation does besides the common steps.
struct TDataModuleVelmoElab::TTipoGiroNota {
    const char* tabellaNota;      // DDT or DDTCAR
    const char* righeNota;        // RIGHEDDT or RIGHEDDTCAR
    const char* tabellaDocumento; // FATTURE or FATTURECAR
    const char* righeDocumento;   // RIGHE or RIGHEFATTURECAR
    const char* colonnaNota;      // the row column that names the note: RIFDDT or RIFDDTCAR
    // Sales: vehicle placeholders, the customer's name in the reference,
    // the kit components not printed, option 0 leaving out excluded rows.
    bool vendita;
    bool numerata;  // NUMERATA is copied
    bool (TDataModuleLert::*totali)(const QString&, bool);
    const char* nota;       // "DDT" or "DDT di carico"
    const char* documento;  // "fattura", "fattura di carico", "nota credito"
    // The message of a failed statement points to "Errore.sql" instead of
    // carrying the engine's text.
    bool rimandaAlFile;
    // A note already invoiced is refused (the invoices; a credit note may
    // take back a note already invoiced).
    bool soloNonFatturate;
};

namespace {

const QString kEsclusaFattura = QStringLiteral("<ESCL. FATT.>");
const QString kDescrizioneAggiuntiva = QStringLiteral("<DESC. AGG.>");
const QString kNonStampare = QStringLiteral("<NOSTAMPAFT>");
const QString kNessunRiferimento = QStringLiteral("NESSUNRIFERIMENTO");

// The totals of the document were refused; the documents data module has
// already told the user why.
struct TotaliRifiutati {};

// A note row as it is read, before anything is written.
struct RigaNota {
    std::map<QString, QVariant> valori;
    QString descrizione, note;
    bool conArticolo = false;
    double quantita = 0;
};

// The columns copied from a note row to a document row, under the same
// name unless said.
const char* const kColonneCopiate[] = {"CODICEARTICOLO", "ESTENSIONECODICE", "CODICEARTICOLOCLIFOR", "DESCRIZIONE",
                                       "UDM",            "PREZZOUNITARIO",   "SCONTO",               "SCONTO2",
                                       "SCONTO3",        "IMPORTO",          "CODIVA",               "PERCPROVVIGIONE",
                                       "AGENTE",         "RIFMOVMAG"};

// A setting holding an amount: a number with the decimal comma; anything
// else counts 0.
long double importoImpostazione(const QString& testo)
{
    double v = 0;
    return plat::strToFloat(testo, v) ? static_cast<long double>(v) : 0.0L;
}

// A copied value: an empty text writes NULL.
QVariant copiato(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QVariant();
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return QVariant();
    return v;
}

QString testoErrore(const std::exception& e)
{
    if (auto* d = dynamic_cast<const ErroreScrittura*>(&e)) return d->testo();
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// The first "COD." of a company name, in any case, becomes "COD.NEG.".
QString conCodiceNegozio(QString ragSoc)
{
    const qsizetype i = ragSoc.indexOf(QStringLiteral("COD."), 0, Qt::CaseInsensitive);
    if (i >= 0) ragSoc.replace(i, 4, QStringLiteral("COD.NEG."));
    return ragSoc;
}

} // namespace

QStringList TDataModuleVelmoElab::PezziDicituraRif(const QString& dicitura, int larghezza)
{
    QStringList pezzi;
    QString pezzo;
    for (const QChar c : dicitura) {
        if (c == QLatin1Char('\n')) continue;
        if (c == QLatin1Char('\r')) {
            pezzi << pezzo;
            pezzo.clear();
            continue;
        }
        pezzo += c;
        if (larghezza > 0 && pezzo.size() >= larghezza) {
            pezzi << pezzo;
            pezzo.clear();
        }
    }
    if (!pezzo.isEmpty()) pezzi << pezzo;
    return pezzi;
}

bool TDataModuleVelmoElab::RigaNotaRiportata(int opzione, bool vendita, bool conArticolo, const QString& note,
                                             double quantita)
{
    switch (opzione) {
    case 0: return !vendita || !note.contains(kEsclusaFattura);
    case 1: return conArticolo;
    case 2: return conArticolo || note.contains(kDescrizioneAggiuntiva);
    case 3: return quantita != 0 || note.contains(kDescrizioneAggiuntiva);
    default: return true;
    }
}

void TDataModuleVelmoElab::ComponiDicituraRifInFatt(const QString& linea, const QString& dataDocumento,
                                                    const QString& numeroDocumento, QString& dicitura)
{
    dicitura.clear();
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, QStringLiteral("SELECT RIFINFATT FROM LINEE WHERE NOME = :NOME"), {{QStringLiteral("NOME"), linea}});
    q.open();
    if (!q.eof()) {
        const QString rif = q.field(0)->asString();
        if (!rif.contains(kNessunRiferimento)) dicitura = rif;
    }
    q.close();
    if (dicitura.isEmpty()) return;
    dicitura.replace(QStringLiteral("DATADOC"), dataDocumento);
    dicitura.replace(QStringLiteral("NUMERODOC"), numeroDocumento);
}

int TDataModuleVelmoElab::giraNota(const TTipoGiroNota& tipo, const QString& idNota, const QString& idFattura,
                                   int opzione)
{
    TDataModuleLert* documenti = Documenti();
    if (!documenti) return 0;
    TTabXForm* ctx = Contesto();
    const QString tabellaNota = QString::fromLatin1(tipo.tabellaNota);
    const QString tabellaDoc = QString::fromLatin1(tipo.tabellaDocumento);
    const QString righeDoc = QString::fromLatin1(tipo.righeDocumento);
    const QString riversamento = QStringLiteral("Errore interno di riversamento del ") + QString::fromLatin1(tipo.nota) +
                                 QLatin1Char(' ') + idNota + QStringLiteral(" nella ") +
                                 QString::fromLatin1(tipo.documento) + QLatin1Char(' ') + idFattura;
    // A failed statement is reported in the kind's own form; a note or
    // document not found, or a failed read, with its text.
    auto errore = [&](const QString& testo, bool istruzione = false) {
        plat::messageDlg(istruzione && tipo.rimandaAlFile ? riversamento + QStringLiteral(". Controllare il file Errore.sql")
                                            : riversamento + QStringLiteral(":\r") + testo,
                         plat::MsgType::Error, plat::mbOK);
    };

    bool ok = false;
    const qint64 chiaveDoc = idFattura.trimmed().toLongLong(&ok);
    const QVariant chiaveDocumento = ok && chiaveDoc > 0 ? QVariant(chiaveDoc) : QVariant();
    const qint64 chiaveN = idNota.trimmed().toLongLong(&ok);
    const QVariant chiaveNota = ok ? QVariant(chiaveN) : QVariant();

    try {
        // 1. Settings: the module's own, and the context's in one read.
        const long double minimoPerBollo = importoImpostazione(ValoreTabX(QStringLiteral("MinimoPerBollo"), false));
        const long double valBolli = importoImpostazione(ValoreTabX(QStringLiteral("ValBolli"), false));
        const QString spaziatura = ValoreTabX(QStringLiteral("SpazDDTInFatt"), false);
        ctx->IBTransaction1.startIfNeeded();
        std::map<QString, QString> imp = ctx->ValoriTabX(
            {QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("AbilitaGestioneVeicoli"), QStringLiteral("Tag1NoStampaFT"),
             QStringLiteral("Tag2NoStampaFT"), QStringLiteral("Tag3NoStampaFT"), QStringLiteral("RagSocRifDDT"),
             QStringLiteral("FiltroCodIntestFT"), QStringLiteral("ModificaRagSocRifDDT")});
        const bool veicoli = tipo.vendita && imp[QStringLiteral("AbilitaGestioneVeicoli")] == QLatin1String("1");
        QStringList etichette;
        if (tipo.vendita)
            for (const char* t : {"Tag1NoStampaFT", "Tag2NoStampaFT", "Tag3NoStampaFT"})
                if (const QString e = imp[QString::fromLatin1(t)]; !e.isEmpty()) etichette << e.toUpper();

        // 2. What the previous call of the group committed is seen.
        Transazione2.restart();
        QueryAux3.close();

        // 3, 4. The document and its next row number.
        ImpostaIstruzione(QueryAux3,
                          QStringLiteral("SELECT D.DATADOCUMENTO, D.NDOCUMENTO, D.BOLLO, "
                                         "(SELECT MAX(R.NRIGA) FROM ") + righeDoc +
                              QStringLiteral(" R WHERE R.CODICEFATTURA = D.ID) FROM ") + tabellaDoc +
                              QStringLiteral(" D WHERE D.ID = :ID"),
                          {{QStringLiteral("ID"), chiaveDocumento}});
        QueryAux3.open();
        if (QueryAux3.eof()) {
            QueryAux3.close();
            errore(QStringLiteral("documento inesistente"));
            return 0;
        }
        const QVariant dataDoc = QueryAux3.field(0)->isNull() ? QVariant() : QVariant(QueryAux3.field(0)->asDate());
        const QString numeroDoc = QueryAux3.field(1)->asString();
        const QString statoBollo = QueryAux3.field(2)->asString();
        int nriga = QueryAux3.field(3)->isNull() ? 1 : QueryAux3.field(3)->asInteger() + 1;
        QueryAux3.close();

        // 5. The note, its customer's name and its vehicle.
        ImpostaIstruzione(QueryAux3,
                          QStringLiteral("SELECT N.LINEA, N.DATADOCUMENTO, N.NDOCUMENTO, N.SPESETRASPORTO, N.SPESEIMBALLO, "
                                         "N.CODICEINTESTATARIOFATT, C.RAGSOC, V.MARCA, V.MODELLO, V.TARGA, N.KM, N.FATTURATO FROM ") +
                              tabellaNota +
                              QStringLiteral(" N LEFT JOIN CLIENTI C ON C.CODICE = N.CODICECLIENTE "
                                             "LEFT JOIN VEICOLI V ON V.CODICEVEICOLO = N.CODICEVEICOLO WHERE N.ID = :ID"),
                          {{QStringLiteral("ID"), chiaveNota}});
        QueryAux3.open();
        if (QueryAux3.eof()) {
            QueryAux3.close();
            errore(QString::fromLatin1(tipo.nota) + QStringLiteral(" inesistente"));
            return 0;
        }
        const QString lineaNota = QueryAux3.field(0)->asString();
        const QString dataNota = QueryAux3.field(1)->isNull() ? QString() : plat::dateToStr(QueryAux3.field(1)->asDate());
        const QString numeroNota = QueryAux3.field(2)->asString();
        const double speseTrasporto = QueryAux3.field(3)->isNull() ? 0.0 : QueryAux3.field(3)->asFloat();
        const double speseImballo = QueryAux3.field(4)->isNull() ? 0.0 : QueryAux3.field(4)->asFloat();
        const QString intestatario = QueryAux3.field(5)->asString();
        const QString ragSoc = QueryAux3.field(6)->asString();
        const QString marca = QueryAux3.field(7)->asString(), modello = QueryAux3.field(8)->asString(),
                      targa = QueryAux3.field(9)->asString(), km = QueryAux3.field(10)->asString();
        const bool fatturato = QueryAux3.field(11)->asString().trimmed() == QLatin1String("1");
        QueryAux3.close();
        // A note already invoiced is never carried a second time.
        if (fatturato && tipo.soloNonFatturate) {
            errore(QString::fromLatin1(tipo.nota) + QStringLiteral(" già fatturato"));
            return 0;
        }

        // 6. The reference wording.
        QString dicitura;
        ComponiDicituraRifInFatt(lineaNota, dataNota, numeroNota, dicitura);
        if (veicoli && !dicitura.isEmpty()) {
            dicitura.replace(QStringLiteral("MARCAVEICOLO"), marca);
            dicitura.replace(QStringLiteral("MODELLOVEICOLO"), modello);
            dicitura.replace(QStringLiteral("TARGAVEICOLO"), targa);
            dicitura.replace(QStringLiteral("KMVEICOLO"), km);
        }

        // 7. The note's rows, in order, with the width of their description.
        QStringList colonneLette;
        for (const char* c : kColonneCopiate) colonneLette << QString::fromLatin1(c);
        colonneLette << QStringLiteral("QUANTITAINCIFRE") << QStringLiteral("NOTE");
        if (tipo.numerata) colonneLette << QStringLiteral("NUMERATA");
        ImpostaIstruzione(QueryAux3,
                          QStringLiteral("SELECT ") + colonneLette.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                              QString::fromLatin1(tipo.righeNota) +
                              QStringLiteral(" WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), chiaveNota}});
        QueryAux3.open();
        const int larghezza = QueryAux3.fieldByName(QStringLiteral("DESCRIZIONE")).size();
        std::vector<RigaNota> righe;
        for (; !QueryAux3.eof(); QueryAux3.next()) {
            RigaNota r;
            for (const QString& c : colonneLette) r.valori[c] = QueryAux3.fieldByName(c).value();
            r.descrizione = QueryAux3.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
            r.note = QueryAux3.fieldByName(QStringLiteral("NOTE")).asString();
            r.conArticolo = !QueryAux3.fieldByName(QStringLiteral("CODICEARTICOLO")).isNull();
            const plat::Field& q = QueryAux3.fieldByName(QStringLiteral("QUANTITAINCIFRE"));
            r.quantita = q.isNull() ? 0.0 : q.asFloat();
            if (RigaNotaRiportata(opzione, tipo.vendita, r.conArticolo, r.note, r.quantita)) righe.push_back(std::move(r));
        }
        QueryAux3.close();

        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        const bool dett = spaziatura == QLatin1String("DETT");
        auto rigaDescrittiva = [&](const QVariant& descrizione) {
            QStringList colonne{QStringLiteral("CODICEFATTURA"), QStringLiteral("NRIGA")};
            ParametriSql p{{QStringLiteral("CODICEFATTURA"), chiaveDoc}, {QStringLiteral("NRIGA"), nriga++}};
            if (descrizione.isValid()) {
                colonne << QStringLiteral("DESCRIZIONE");
                p.push_back({QStringLiteral("DESCRIZIONE"), descrizione});
            }
            ambito.Esegui(TestoInserimento(righeDoc, colonne), p);
        };

        // 8. The spacing row before the block.
        if (dett || spaziatura == QLatin1String("DETT2")) rigaDescrittiva(QVariant());

        // 9. The reference rows, and with "DETT" an empty row after them.
        if (!dicitura.isEmpty()) {
            if (tipo.vendita && imp[QStringLiteral("RagSocRifDDT")] == QLatin1String("1") &&
                intestatario == imp[QStringLiteral("FiltroCodIntestFT")]) {
                const bool codiceNegozio = imp[QStringLiteral("ModificaRagSocRifDDT")] == QLatin1String("1");
                dicitura += QLatin1Char('\r') + (codiceNegozio ? conCodiceNegozio(ragSoc) : ragSoc);
            }
            QStringList pezzi = PezziDicituraRif(dicitura, larghezza);
            if (dett) pezzi << QString();
            for (const QString& pezzo : pezzi) rigaDescrittiva(QVariant(ApiciInAccento(pezzo)));
        }

        // 10. The copies of the chosen rows.
        QStringList colonne{QStringLiteral("CODICEFATTURA"), QStringLiteral("NRIGA")};
        for (const char* c : kColonneCopiate) colonne << QString::fromLatin1(c);
        colonne << QStringLiteral("QUANTITA") << QStringLiteral("NOTE") << QStringLiteral("DADDT")
                << QString::fromLatin1(tipo.colonnaNota);
        if (tipo.numerata) colonne << QStringLiteral("NUMERATA");
        const QString inserimentoRiga = TestoInserimento(righeDoc, colonne);
        for (const RigaNota& r : righe) {
            QString note = ApiciInAccento(r.note);
            if (tipo.vendita) {
                const QString descrizione = r.descrizione.toUpper();
                for (const QString& e : etichette)
                    if (descrizione.contains(e)) {
                        note += (note.isEmpty() ? QString() : QStringLiteral("\r")) + kNonStampare;
                        break;
                    }
            }
            ParametriSql p{{QStringLiteral("CODICEFATTURA"), chiaveDoc}, {QStringLiteral("NRIGA"), nriga++}};
            for (const char* c : kColonneCopiate) p.push_back({QString::fromLatin1(c), copiato(r.valori.at(QString::fromLatin1(c)))});
            p.push_back({QStringLiteral("QUANTITA"), copiato(r.valori.at(QStringLiteral("QUANTITAINCIFRE")))});
            p.push_back({QStringLiteral("NOTE"), note.isEmpty() ? QVariant() : QVariant(note)});
            p.push_back({QStringLiteral("DADDT"), 1});
            p.push_back({QString::fromLatin1(tipo.colonnaNota), chiaveNota});
            if (tipo.numerata) p.push_back({QStringLiteral("NUMERATA"), copiato(r.valori.at(QStringLiteral("NUMERATA")))});
            ambito.Esegui(inserimentoRiga, p);
        }

        // 11. The note's charges added to the document's.
        ambito.Esegui(QStringLiteral("UPDATE ") + tabellaDoc +
                          QStringLiteral(" SET SPESETRASPORTO = COALESCE(SPESETRASPORTO, 0) + :TRASPORTO, "
                                         "SPESEIMBALLO = COALESCE(SPESEIMBALLO, 0) + :IMBALLO WHERE ID = :ID"),
                      {{QStringLiteral("TRASPORTO"), speseTrasporto},
                       {QStringLiteral("IMBALLO"), speseImballo},
                       {QStringLiteral("ID"), chiaveDoc}});

        // 12. Stamp duty once the exempt rows of every note appended so far,
        // as the totals count them, pass the minimum (the documents' one
        // rule); set, not added.
        const TParametriBollo bollo{double(minimoPerBollo), double(valBolli), imp[QStringLiteral("CodiceIVAEsenzione")].trimmed()};
        if (BolloDaVerificare(bollo)) {
            ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT ARTICOLO15A FROM ") + tabellaDoc + QStringLiteral(" WHERE ID = :ID"),
                              {{QStringLiteral("ID"), chiaveDoc}});
            QueryAux2.open();
            const double articolo15A = QueryAux2.eof() || QueryAux2.field(0)->isNull() ? 0 : QueryAux2.field(0)->asFloat();
            QueryAux2.close();
            const double esente = SommaEsenteContata(ctx->IBDatabase1, ctx->IBTransaction1, righeDoc,
                                                     QStringLiteral("CODICEFATTURA"), chiaveDoc, bollo.CodiceIVAEsenzione);
            if (BolloDovuto(bollo, statoBollo, articolo15A, esente))
                ambito.Esegui(QStringLiteral("UPDATE ") + tabellaDoc +
                                  QStringLiteral(" SET ARTICOLO15A = :VALORE, BOLLO = :BOLLO WHERE ID = :ID"),
                              {{QStringLiteral("VALORE"), bollo.ValBolli},
                               {QStringLiteral("BOLLO"), TestoBolloApplicato()},
                               {QStringLiteral("ID"), chiaveDoc}});
        }

        // 13. The totals, inside this unit of work.
        if (!(documenti->*tipo.totali)(QString::number(chiaveDoc), false)) throw TotaliRifiutati{};

        // 14. The note invoiced into the document.
        ambito.Esegui(QStringLiteral("UPDATE ") + tabellaNota +
                          QStringLiteral(" SET FATTURATO = 1, DATAFATTURA = :DATA, NUMEROFATTURA = :NUMERO, "
                                         "IDFATTURA = :IDFATTURA WHERE ID = :ID"),
                      {{QStringLiteral("DATA"), dataDoc},
                       {QStringLiteral("NUMERO"), numeroDoc.isEmpty() ? QVariant() : QVariant(numeroDoc)},
                       {QStringLiteral("IDFATTURA"), chiaveDoc},
                       {QStringLiteral("ID"), chiaveNota}});
        ambito.Conferma();
        return int(chiaveDoc);
    } catch (const TotaliRifiutati&) {
        // The scope has rolled back; the documents data module reported it.
    } catch (const ErroreScrittura& e) {
        QueryAux2.close();
        errore(e.testo(), true);
    } catch (const std::exception& e) {
        QueryAux2.close();
        QueryAux3.close();
        errore(testoErrore(e));
    }
    return 0;
}

int TDataModuleVelmoElab::GiraDDTSuFTI(const QString& idDDT, const QString& idFattura, int opzione)
{
    static const TTipoGiroNota tipo{"DDT",     "RIGHEDDT", "FATTURE", "RIGHE", "RIFDDT", true, true,
                                    &TDataModuleLert::CalcolaImportiTotaliFattura, "DDT", "fattura", false, true};
    return giraNota(tipo, idDDT, idFattura, opzione);
}

int TDataModuleVelmoElab::GiraDDTCarSuFTCarI(const QString& idDDTCar, const QString& idFattura, int opzione)
{
    static const TTipoGiroNota tipo{"DDTCAR",        "RIGHEDDTCAR", "FATTURECAR", "RIGHEFATTURECAR", "RIFDDTCAR",
                                    false,           true,          &TDataModuleLert::CalcolaImportiTotaliFatturaCar,
                                    "DDT di carico", "fattura di carico", true, true};
    return giraNota(tipo, idDDTCar, idFattura, opzione);
}

int TDataModuleVelmoElab::GiraDDTCarSuNotaCredI(const QString& idDDTCar, const QString& idFattura, int opzione)
{
    static const TTipoGiroNota tipo{"DDTCAR", "RIGHEDDTCAR", "FATTURE", "RIGHE", "RIFDDT", false, false,
                                    &TDataModuleLert::CalcolaImportiTotaliFattura, "DDT di carico", "nota credito",
                                    false, false};
    return giraNota(tipo, idDDTCar, idFattura, opzione);
}

} // namespace warf
