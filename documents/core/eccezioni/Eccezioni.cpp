#include "documents/core/eccezioni/Eccezioni.h"

#include <QStringList>
#include <memory>

#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

const TTipoEccezioni& TipoEccezioni(const QString& tipoPersona)
{
    static const TTipoEccezioni clienti{true,
                                        QStringLiteral("ECCEZIONI"),
                                        QStringLiteral("CODICECLIENTE"),
                                        QStringLiteral("ECCESCL"),
                                        QStringLiteral("Cli."),
                                        QStringLiteral("Codice Cliente"),
                                        0};
    static const TTipoEccezioni fornitori{false,
                                          QStringLiteral("ECCEZIONIF"),
                                          QStringLiteral("CODICEFORNITORE"),
                                          QStringLiteral("ECCESCLF"),
                                          QStringLiteral("For."),
                                          QStringLiteral("Codice Fornitore"),
                                          112};
    return tipoPersona == QLatin1String("C") ? clienti : fornitori;
}

QDate DataFiltroEccezioni(const QString& testo)
{
    const QDate d = QDate::fromString(testo.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate();
}

namespace {

// Conditions 4 to 6 of the rule on the table `t` (its person column `p`):
// active, valid on the date (no date: nothing holds), aimed at everybody,
// the person or the price model.
QString CondizioniEccezioni(const QString& t, const QString& p)
{
    // The price model is compared as text on both sides, so that a model
    // that is not a number never makes the engine fail a conversion. The
    // texts are cast where they meet a literal, which would otherwise give
    // the parameter its own (empty) length.
    return QStringLiteral(
               // 5. Active.
               "  AND %1.ATTIVA = '1'\n"
               // 6. Valid on the date (no date: nothing holds).
               "  AND CAST(:DATADOC AS DATE) IS NOT NULL\n"
               "  AND (%1.DATAINIZIOVALIDITA IS NULL OR %1.DATAINIZIOVALIDITA <= :DATADOC)\n"
               "  AND (%1.DATAFINEVALIDITA IS NULL OR %1.DATAFINEVALIDITA >= :DATADOC)\n"
               // 4. Target: everybody, the person, or the price model.
               "  AND ((COALESCE(%1.%2, '') = '' AND COALESCE(CAST(%1.MODELLOPREZZO AS VARCHAR(20)), '') = '')\n"
               "       OR (CAST(:PERSONA AS VARCHAR(255)) <> '' AND %1.%2 = CAST(:PERSONA AS VARCHAR(255)))\n"
               "       OR (CAST(:MODELLO AS VARCHAR(255)) <> ''\n"
               "           AND CAST(%1.MODELLOPREZZO AS VARCHAR(20)) = CAST(:MODELLO AS VARCHAR(255))))\n")
        .arg(t, p);
}

// A text as the engine compares it: trailing blanks do not count.
QString SenzaBlanchiFinali(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

// The key of a classification pair; an absent one (NULL) apart from any text.
QString ChiaveClassi(const QString* c1, const QString* c2)
{
    auto parte = [](const QString* c) { return c ? QLatin1Char('=') + SenzaBlanchiFinali(*c) : QStringLiteral("\x01"); };
    return parte(c1) + QChar(0x1f) + parte(c2);
}

} // namespace

QString TestoEccezioniApplicabili(const TTipoEccezioni& tipo, const QString& colonne,
                                  const TArticoloEccezioni& articolo, bool esclusioni)
{
    // The table and column names come from the kind's constants only.
    const QString t = tipo.Tabella, p = tipo.ColonnaPersona, x = tipo.TabellaEsclusi;
    // 1. Article: its own exceptions (any extension), or the classification
    //    exceptions (no article) whose classifications match the article's;
    //    which forms match depends on the classifications the article has.
    //    Each form is one index range of (classification 1, classification
    //    2, article), so that the count stays a handful of index reads.
    const bool c1 = !articolo.Classificazione1.trimmed().isEmpty();
    const bool c2 = !articolo.Classificazione2.trimmed().isEmpty();
    QStringList forme{QStringLiteral("%1.CODICEARTICOLO = :ARTICOLO")};
    auto forma = [&](const char* classe1, const char* classe2) {
        forme << QStringLiteral("(%1.CLASSIFICAZIONE1 %2 AND %1.CLASSIFICAZIONE2 %3 AND %1.CODICEARTICOLO IS NULL)")
                     .arg(t, QLatin1String(classe1), QLatin1String(classe2));
    };
    if (c1 && c2) forma("= :C1", "= :C2");
    if (c1) forma("= :C1", "IS NULL");
    if (c2) forma("IS NULL", "= :C2");
    if (!c1 && !c2) forma("IS NULL", "IS NULL");
    QString testo = QStringLiteral("SELECT %1 FROM %2\nWHERE\n  (%3)\n")
                        .arg(colonne, t, forme.join(QStringLiteral("\n   OR ")).arg(t)) +
                    CondizioniEccezioni(t, p);
    if (!esclusioni) return testo.chopped(1);
    // The exclusions last: their look-ups run only for the rows that pass
    // the plain tests above.
    return testo + QStringLiteral(
                       // 2. The person is not excluded.
                       "  AND NOT EXISTS (SELECT 1 FROM %2 X WHERE X.CODICEECCEZIONE = %1.CODICE\n"
                       "       AND X.%3 = CAST(:PERSONA AS VARCHAR(255)))\n"
                       // 3. The price model, when there is one, is not excluded.
                       "  AND (CAST(:MODELLO AS VARCHAR(255)) = ''\n"
                       "       OR NOT EXISTS (SELECT 1 FROM ECCFASCEESCL F WHERE F.CODICEECCEZIONE = %1.CODICE\n"
                       "       AND CAST(F.IDFASCIA AS VARCHAR(20)) = CAST(:MODELLO AS VARCHAR(255))))")
                       .arg(t, x, p);
}

void TEscluseEccezioni::Carica(plat::Statement& st, const TTipoEccezioni& tipo, const TFiltroEccezioni& filtro)
{
    perArticolo_.clear();
    perClassi_.clear();
    // The table and column names come from the kind's constants only. The
    // codes excluded for the person or the model, each once; every
    // exception row of such a code that passes the other conditions.
    const QString t = tipo.Tabella, p = tipo.ColonnaPersona, x = tipo.TabellaEsclusi;
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT %1.CODICEARTICOLO, %1.CLASSIFICAZIONE1, %1.CLASSIFICAZIONE2 FROM (\n"
                                     "  SELECT X.CODICEECCEZIONE AS CODICE FROM %3 X WHERE X.%2 = CAST(:PERSONA AS VARCHAR(255))\n"
                                     "  UNION\n"
                                     "  SELECT F.CODICEECCEZIONE FROM ECCFASCEESCL F WHERE CAST(:MODELLO AS VARCHAR(255)) <> ''\n"
                                     "    AND CAST(F.IDFASCIA AS VARCHAR(20)) = CAST(:MODELLO AS VARCHAR(255))) S\n"
                                     "JOIN %1 ON %1.CODICE = S.CODICE\n"
                                     "WHERE 1 = 1\n")
                              .arg(t, p, x) +
                          CondizioniEccezioni(t, p),
                      ParametriEccezioni(filtro, {}));
    for (st.execQuery(); !st.eof(); st.next()) {
        if (!st.field(0).isNull()) {
            ++perArticolo_[SenzaBlanchiFinali(st.field(0).asString())];
            continue;
        }
        const QString c1 = st.field(1).asString(), c2 = st.field(2).asString();
        ++perClassi_[ChiaveClassi(st.field(1).isNull() ? nullptr : &c1, st.field(2).isNull() ? nullptr : &c2)];
    }
    st.close();
}

int TEscluseEccezioni::Conta(const TArticoloEccezioni& a) const
{
    int n = perArticolo_.value(SenzaBlanchiFinali(a.Codice));
    if (perClassi_.isEmpty()) return n;
    // The classification forms of TestoEccezioniApplicabili, each one pair.
    const QString c1 = a.Classificazione1.trimmed(), c2 = a.Classificazione2.trimmed();
    const bool u = !c1.isEmpty(), d = !c2.isEmpty();
    if (u && d) n += perClassi_.value(ChiaveClassi(&c1, &c2));
    if (u) n += perClassi_.value(ChiaveClassi(&c1, nullptr));
    if (d) n += perClassi_.value(ChiaveClassi(nullptr, &c2));
    if (!u && !d) n += perClassi_.value(ChiaveClassi(nullptr, nullptr));
    return n;
}

ParametriSql ParametriEccezioni(const TFiltroEccezioni& filtro, const TArticoloEccezioni& articolo)
{
    return {
        {QStringLiteral("ARTICOLO"), articolo.Codice},
        {QStringLiteral("C1"), articolo.Classificazione1.trimmed()},
        {QStringLiteral("C2"), articolo.Classificazione2.trimmed()},
        {QStringLiteral("PERSONA"), filtro.Persona.trimmed()},
        {QStringLiteral("MODELLO"), filtro.ModelloPrezzo.trimmed()},
        // A null date is bound as NULL: the statement then holds no row.
        {QStringLiteral("DATADOC"), filtro.Data.isValid() ? QVariant(filtro.Data) : QVariant(QMetaType(QMetaType::QDate))},
    };
}

namespace {

TArticoloEccezioni leggiArticolo(plat::Statement& st, const QString& codice, const QString& estensione)
{
    TArticoloEccezioni a;
    a.Codice = codice;
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT CLASSIFICAZIONE1, CLASSIFICAZIONE2 FROM ANAMAG\n"
                                     "WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                      {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
    st.execQuery();
    if (!st.eof()) {
        a.Classificazione1 = st.field(0).asString().trimmed();
        a.Classificazione2 = st.field(1).asString().trimmed();
    }
    st.close();
    return a;
}

} // namespace

TArticoloEccezioni LeggiArticoloEccezioni(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                          const QString& estensione)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    return leggiArticolo(st, codice, estensione);
}

TArticoloEccezioni LeggiArticoloEccezioni(plat::Statement& st, const QString& codice, const QString& estensione)
{
    return leggiArticolo(st, codice, estensione);
}

int ContaEccezioniArticolo(plat::Database& db, plat::Transaction& tr, const TTipoEccezioni& tipo,
                           const TFiltroEccezioni& filtro, const QString& codice, const QString& estensione)
{
    if (!filtro.Data.isValid()) return 0;
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    const TArticoloEccezioni a = leggiArticolo(st, codice, estensione);
    ImpostaIstruzione(st, TestoEccezioniApplicabili(tipo, QStringLiteral("COUNT(*)"), a), ParametriEccezioni(filtro, a));
    st.execQuery();
    const int n = st.eof() ? 0 : st.field(0).asInteger();
    st.close();
    return n;
}

void RegistraEccezioniPrezzi()
{
    RegistraApertura(Finestre::EccezioniPrezzi, [](TRichiestaApertura& r) {
        if (!r.SlotContesto || !*r.SlotContesto) return;
        TTabXForm* ctx = *r.SlotContesto;
        const QDate oggi = QDate::currentDate();
        if (r.Modo == QLatin1String("ContaEccezioni")) {
            TFiltroEccezioni f;
            f.Data = oggi;
            r.Valori[QStringLiteral("Eccezioni")] = ContaEccezioniArticolo(
                ctx->IBDatabase1, ctx->IBTransaction1, TipoEccezioni(QStringLiteral("C")), f, r.Codice, r.Estensione);
            return;
        }
        if (r.Modo != QLatin1String("MostraEccezioni")) return;
        // The article page on behalf of everybody, dated today; it has no
        // documents data module of its own.
        TDataModuleLert dm(r.SlotContesto);
        TIntEccezDocForm f(r.Padre, dm, QString(), plat::dateToStr(oggi), QStringLiteral("C"));
        const int n = f.ContaEccezioni(r.Codice, r.Estensione);
        r.Valori[QStringLiteral("Eccezioni")] = n;
        if (n <= 0) return;
        f.AggiungiArticoloInMemoria(r.Codice, r.Estensione, n);
        f.GridArt->hide();
        f.LabelElencoArt->hide();
        f.EditArtQChange();
        f.showModal();
    });
}

} // namespace warf
