// The document properties: the core properties (title, creator, subject, keywords, created and
// modified) and the extended properties (the writing application, the hyperlink base).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/text/w3cdtf.h"
#include "core/xml/reader/sax_engine.h"
#include "hostdoc/document/host_settings.h"

namespace flt::imp {

// The four numbers after this filter's signature in the Application value.
using ApplicationVersion = std::array<uint32_t, 4>;

class CDocumentProperties {
public:
    explicit CDocumentProperties(xml::CSaxEngine& xml) : m_xml(xml) {}

    xml::CHandler CoreRootHandler() { return xml::MakeHandler<&CDocumentProperties::OnCorePropertiesRoot>(this); }
    xml::CHandler AppRootHandler() { return xml::MakeHandler<&CDocumentProperties::OnAppPropertiesRoot>(this); }

    const std::u16string& Title() const { return m_title; }
    const std::u16string& HyperlinkBase() const { return m_hyperlinkBase; }
    const std::optional<CW3CDTF>& Created() const { return m_created; }

    // This filter wrote the package: the Application value begins with its signature.
    bool IsWrittenByThisFilter() const { return m_writtenByThisFilter; }
    // All 0 unless the signature is followed by a well-formed version.
    const ApplicationVersion& AppVersion() const { return m_appVersion; }
    // Tables keep the indent compatibility of older hosts, except in packages of the one
    // version of this filter that wrote them without it.
    bool HasTableIndentCompat() const;

    // The six strings of the host's property block: dates as UTC text without zone, keywords
    // separated by tabs. Views into this object.
    PropertyStrings HostStrings() const;

private:
    void OnCorePropertiesRoot();
    void OnCorePropertiesChild();
    void OnCorePropertiesEnd();
    void OnAppPropertiesRoot();
    void OnAppPropertiesChild();
    void OnApplicationEnd();

    bool IsTypedAsW3cdtf();
    void ReadApplicationVersion(std::u16string_view text);

    xml::CSaxEngine& m_xml;
    std::u16string m_title;
    std::u16string m_creator;
    std::u16string m_subject;
    std::u16string m_keywords;
    std::u16string m_createdText;
    std::u16string m_modifiedText;
    std::u16string m_application;
    std::u16string m_hyperlinkBase;
    std::optional<CW3CDTF> m_created;
    bool m_writtenByThisFilter = false;
    ApplicationVersion m_appVersion{};
};

}  // namespace flt::imp
